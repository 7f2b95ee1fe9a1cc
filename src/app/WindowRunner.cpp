#include "app/WindowRunner.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "app/ScenarioRunner.h"
#include "app/WindowApp.h"
#include "platform/core/Debug.h"

namespace app {
namespace {

// Past the cold start's app-open ad, which closes itself after 5 s: the menu as a player first sees it.
constexpr double kScreenshotAfterSeconds = 8.0;

int Fail(const std::string& error) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
}

}  // namespace

int RunWindow(const CommandLine& given) {
    CommandLine options = given;
    // A recording plays back with the seed it was made with: choose one when none is given.
    if (!options.record.empty() && !options.seed) options.seed = std::random_device{}();
    std::optional<ScenarioScript> script;
    if (!options.script.empty()) {
        engine::Result<ScenarioScript> loaded = ScenarioScript::Load(options.script);
        if (!loaded) return Fail(loaded.error());
        script = std::move(*loaded);
    }
    WindowApp app;
    if (engine::Result<> opened = app.Open(options); !opened) return Fail(opened.error());
    GameSession& session = app.session();

    int code = 0;
    if (script) {
        // A script runs at its fixed step, drawing every frame; a frame's time for the resolution
        // scaler runs from one present to the next (step, draw and present).
        auto last = std::chrono::steady_clock::now();
        auto present = [&] {
            app.window().PollEvents();
            app.Present();
            const auto now = std::chrono::steady_clock::now();
            app.AdaptResolution(std::chrono::duration<float>(now - last).count());
            last = now;
        };
        auto screenshot = [&](const std::string& file) { return app.Screenshot(file); };
        ScenarioRunner runner(session, static_cast<float>(options.dt), {present, screenshot});
        const auto outcome = runner.Run(*script);
        if (outcome != ScenarioRunner::Outcome::Done) {
            std::fprintf(stderr, "%s\n", runner.failure().c_str());
            code = outcome == ScenarioRunner::Outcome::ExpectationFailed ? 1 : 2;
        }
    } else if (!options.screenshot.empty()) {
        // Without a script the picture is taken after a few seconds of game time at the fixed step.
        const float dt = static_cast<float>(options.dt);
        for (double t = 0; t < kScreenshotAfterSeconds && !session.quitRequested(); t += dt) {
            session.Step(dt);
            app.window().PollEvents();
            app.Present();
        }
    } else {
        while (app.PlayFrame()) {
        }
        engine::Debug::Log("Window: " + std::to_string(app.framesPlayed()) + " frames played, " +
                           std::to_string(app.framesDrawn()) + " drawn (a still picture is kept on screen)");
    }
    if (!options.screenshot.empty()) {
        if (std::string why = app.Screenshot(options.screenshot); !why.empty()) code = Fail(why);
    }
    if (engine::Result<> recorded = app.FinishRecording(); !recorded) code = Fail(recorded.error());
    // Closed by the player, destroyed from outside or quit from the game: the quit steps save all.
    app.Close();
    session.Quit();
    if (engine::Result<> closed = session.CloseOutputs(); !closed) {
        const int failed = Fail(closed.error());
        if (code == 0) code = failed;
    }
    return code;
}

}  // namespace app
