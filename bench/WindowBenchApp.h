#pragma once
// The window build for a benchmark: 1280x720 on SDL's offscreen driver (Mesa's software renderer
// here), scripted so ads stay until closed, in a private data folder, played to the main menu with
// the cold start's app-open ad closed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchFolder.h"
#include "app/CommandLine.h"
#include "app/WindowApp.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectResolver.h"
#include "platform/ui/Button.h"

class WindowBenchApp {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit WindowBenchApp(const std::string& name) : folder_(name) {}

    // False, with the benchmark skipped and the reason given, when the window does not open. A new
    // install's privacy notice is accepted: the menu as a player sees it every day.
    bool ReachMenu(benchmark::State& state) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        app::CommandLine options;
        options.script = "bench";
        options.dataDir = (folder_.path() / "data").string();
        if (const engine::Result<> opened = app_.Open(options); !opened) {
            state.SkipWithError(opened.error().c_str());
            return false;
        }
        Run(240);  // the splash, then the menu
        engine::ads::AdNetwork::CloseFullScreenAd();
        if (auto notice = engine::ObjectResolver::InLoadedScenes(app_.session().engine(), "AcceptBtn"))
            if (auto* accept = (*notice)->GetComponent<engine::Button>()) accept->Press();
        Run(60);
        return true;
    }
    // Steps and draws every frame, as a script does.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            app_.session().Step(kDt);
            app_.Present();
        }
    }
    app::WindowApp& app() { return app_; }
    ~WindowBenchApp() { app_.session().Quit(); }

private:
    BenchFolder folder_;
    app::WindowApp app_;
};
