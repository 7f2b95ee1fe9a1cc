#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/GameSession.h"
#include "app/ScenarioRunner.h"

namespace app {
namespace {

// Without a script the game boots and plays on its own for a while, printing its log.
constexpr float kDemoTourSeconds = 30.0f;

}  // namespace

int RunHeadless(const CommandLine& options) {
    std::optional<ScenarioScript> script;
    std::string error;
    if (!options.script.empty()) {
        script = ScenarioScript::Load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    GameSession session(options);
    if (!session.Boot(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const float dt = static_cast<float>(options.dt);
    if (!script) {
        for (float t = 0; t < kDemoTourSeconds && !session.quitRequested(); t += dt) session.Step(dt);
        session.Quit();
        return 0;
    }
    ScenarioRunner runner(session, dt);
    const auto outcome = runner.Run(*script);
    session.Quit();
    if (outcome == ScenarioRunner::Outcome::Done) {
        std::fprintf(stderr, "%s: scenario passed\n", options.script.c_str());
        return 0;
    }
    std::fprintf(stderr, "%s\n", runner.failure().c_str());
    return outcome == ScenarioRunner::Outcome::ExpectationFailed ? 1 : 2;
}

}  // namespace app
