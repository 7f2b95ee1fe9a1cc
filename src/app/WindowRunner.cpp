#include "app/WindowRunner.h"

#include <SDL.h>

#include <cstdio>

#include "app/GameSession.h"
#include "app/ScenarioRunner.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/render/FramePacer.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIHitTest.h"

namespace app {
namespace {

// Past the cold start's app-open ad, which closes itself after 5 s: the menu as a player first sees it.
constexpr double kScreenshotAfterSeconds = 8.0;

int Fail(const std::string& error) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
}

}  // namespace

int RunWindow(const CommandLine& options) {
    std::optional<ScenarioScript> script;
    std::string error;
    if (!options.script.empty()) {
        engine::Result<ScenarioScript> loaded = ScenarioScript::Load(options.script);
        if (!loaded) return Fail(loaded.error());
        script = std::move(*loaded);
    }
    engine::Window window;
    if (!window.Open("Hushed Halls", 1280, 720, error)) return Fail(error);
    GameSession session(options);
    if (!session.Boot(error)) return Fail(error);
    engine::UiRenderer renderer;
    // A full-screen ad takes every touch (a tap closes it); otherwise the topmost button under it.
    window.onPointerDown = [](float x, float y) {
        if (engine::ads::AdNetwork::FullScreenAdOnScreen()) {
            engine::ads::AdNetwork::CloseFullScreenAd();
        } else if (engine::Button* button = engine::UIHitTest::At({x, y})) {
            button->Press();
        }
    };
    auto present = [&] {
        window.PollEvents();
        window.BeginFrame();
        renderer.Draw(session.engine(), window.width(), window.height());
        window.EndFrame();
    };
    auto screenshot = [&](const std::string& file) {
        std::string why;
        // The back buffer holds the frame just presented only until the next swap: draw it again.
        window.BeginFrame();
        renderer.Draw(session.engine(), window.width(), window.height());
        return window.SavePng(file, why) ? std::string() : why;
    };

    int code = 0;
    if (script) {
        // A script runs at its fixed step, drawing every frame.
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
            present();
        }
    } else {
        engine::FramePacer pacer(window.refreshRate());
        Uint64 last = SDL_GetPerformanceCounter();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        while (window.PollEvents() && !session.quitRequested()) {
            const Uint64 now = SDL_GetPerformanceCounter();
            session.Step(static_cast<float>(static_cast<double>(now - last) / frequency));
            last = now;
            window.BeginFrame();
            renderer.Draw(session.engine(), window.width(), window.height());
            window.EndFrame();
            pacer.Wait();
        }
    }
    if (!options.screenshot.empty()) {
        if (std::string why = screenshot(options.screenshot); !why.empty()) code = Fail(why);
    }
    session.Quit();
    if (engine::Result<> closed = session.CloseOutputs(); !closed) {
        const int failed = Fail(closed.error());
        if (code == 0) code = failed;
    }
    return code;
}

}  // namespace app
