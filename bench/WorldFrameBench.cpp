// One drawn frame of a real level in the window build, 1280x720 on SDL's offscreen driver (Mesa's
// software renderer here): the game's step, the world from the player's camera and the HUD, then
// the swap. Run it on two cores as the phone-class target: taskset -c 0,1 env LP_NUM_THREADS=2.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchFolder.h"
#include "FrameTiming.h"
#include "app/CommandLine.h"
#include "app/WindowApp.h"
#include "game/state/GameManagerScript.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/core/SceneManager.h"

namespace {

void WorldFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const BenchFolder folder("hh-bench-world");
    app::CommandLine options;
    options.script = "bench";  // scripted: ads stay until closed
    options.dataDir = (folder.path() / "data").string();
    app::WindowApp app;
    std::string error;
    if (!app.Open(options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    app::GameSession& session = app.session();
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            session.Step(1.0f / 60.0f);
            app.Present();
        }
    };
    run(240);  // the splash, then the menu
    engine::ads::AdNetwork::CloseFullScreenAd();
    GameManagerScript::instance->CurrentMode = 0;
    GameManagerScript::instance->CurrentLevel = 2;  // the nurses' station
    engine::SceneManager::LoadScene("Loading");
    run(15 * 60);  // the loading bar, then the level's start cut-scene
    engine::ads::AdNetwork::CloseFullScreenAd();
    run(60);
    TimeFrames(state, [&] { run(1); });
    state.counters["shapes"] = app.renderer().world().stats().shapes;
    state.counters["draw_calls"] = app.renderer().world().stats().drawCalls;
    session.Quit();
}
BENCHMARK(WorldFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
