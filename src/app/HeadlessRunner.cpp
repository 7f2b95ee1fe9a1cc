#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/DemoTour.h"
#include "app/GameSession.h"
#include "app/ScenarioRunner.h"

namespace app {
namespace {

// A run whose --log or --events output was lost fails, saying which and why.
bool OutputsWritten(GameSession& session) {
    const engine::Result<> closed = session.CloseOutputs();
    if (!closed) std::fprintf(stderr, "%s\n", closed.error().c_str());
    return closed.ok();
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
        std::printf("%s\n", summary.line.c_str());
        if (!OutputsWritten(session)) return 2;
        return summary.errors == 0 ? 0 : 1;
    }
    ScenarioRunner runner(session, dt);
    const auto outcome = runner.Run(*script);
    session.Quit();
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
