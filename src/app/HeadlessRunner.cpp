#include "app/HeadlessRunner.h"

#include <cstdio>
#include <optional>

#include "app/DemoTour.h"
#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "app/TerminationSignal.h"

namespace app {
namespace {

// A run whose --log or --events output was lost fails, saying which and why.
bool OutputsWritten(GameSession& session) {
    const engine::Result<> closed = session.CloseOutputs();
    if (!closed) std::fprintf(stderr, "%s\n", closed.error().c_str());
    return closed.ok();
}

// A run ended by SIGTERM or SIGINT quit as a player's would; its code says it was stopped (128 + the
// signal, as a shell reports a process the signal ended) once the outputs were written.
std::optional<int> Terminated(GameSession& session) {
    const int signal = TerminationSignal::Received();
    if (signal == 0) return std::nullopt;
    std::fprintf(stderr, "hushed-halls: stopped by signal %d: quit\n", signal);
    return OutputsWritten(session) ? 128 + signal : 2;
}

}  // namespace

int RunHeadless(const CommandLine& options) {
    std::optional<ScenarioScript> script;
    if (!options.script.empty()) {
        engine::Result<ScenarioScript> loaded = ScenarioScript::Load(options.script);
        if (!loaded) {
            std::fprintf(stderr, "%s\n", loaded.error().c_str());
            return 2;
        }
        script = std::move(*loaded);
    }
    GameSession session(options);
    if (engine::Result<> booted = session.Boot(); !booted) {
        std::fprintf(stderr, "%s\n", booted.error().c_str());
        return 2;
    }
    const float dt = static_cast<float>(options.dt);
    if (!script) {
        // Without a script the game plays its demo tour, printing the log and a summary.
        // Any logged error fails the tour, so a broken scene never passes for a good run.
        const DemoTour::Summary summary = DemoTour::Play(session, dt);
        session.Quit();
        if (const std::optional<int> code = Terminated(session)) return *code;
        std::printf("%s\n", summary.line.c_str());
        if (!OutputsWritten(session)) return 2;
        return summary.errors == 0 ? 0 : 1;
    }
    ScenarioRunner runner(session, dt);
    const auto outcome = runner.Run(*script);
    session.Quit();
    if (const std::optional<int> code = Terminated(session)) return *code;
    const bool written = OutputsWritten(session);
    if (outcome == ScenarioRunner::Outcome::Done) {
        if (!written) return 2;
        std::fprintf(stderr, "%s: scenario passed\n", options.script.c_str());
        return 0;
    }
    std::fprintf(stderr, "%s\n", runner.failure().c_str());
    return outcome == ScenarioRunner::Outcome::ExpectationFailed ? 1 : 2;
}

}  // namespace app
