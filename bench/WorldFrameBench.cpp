// One drawn frame of a real level in the window build, 1280x720 on SDL's offscreen driver (Mesa's
// software renderer here): the game's step, the world from the player's camera and the HUD, then
// the swap. Run it on two cores as the phone-class target: taskset -c 0,1 build/release/hh-bench.
#include <benchmark/benchmark.h>

#include "FrameTiming.h"
#include "WindowBenchApp.h"
#include "game/state/GameManagerScript.h"

namespace {

// Arguments: mode and level, from the player's start.
void WorldFrame(benchmark::State& state) {
    WindowBenchApp window("hh-bench-world");
    if (!window.ReachMenu(state)) return;
    GameManagerScript::instance->CurrentMode = static_cast<int>(state.range(0));
    GameManagerScript::instance->CurrentLevel = static_cast<int>(state.range(1));
    window.app().session().engine().LoadScene("Loading");
    window.Run(15 * 60);  // the loading bar, then the level's start cut-scene
    engine::ads::AdNetwork::CloseFullScreenAd();
    window.Run(60);
    TimeFrames(state, [&] { window.Run(1); });
    state.counters["shapes"] = window.app().renderer().world().stats().shapes;
    state.counters["draw_calls"] = window.app().renderer().world().stats().drawCalls;
    state.counters["lights"] = window.app().renderer().world().stats().lights;
}
// The nurses' station, and the children's ward (the level with the most boxes and pursuers).
// Real time, as the menu's frames (MenuDrawBench.cpp).
BENCHMARK(WorldFrame)->Args({0, 2})->Args({0, 13})->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
