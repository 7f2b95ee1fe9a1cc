// The main menu in the window build, 1280x720 on SDL's offscreen driver: a frame drawn in full
// (step, UI, swap: what a tween costs), and a frame of the still menu as the interactive window
// plays it, which keeps the picture on screen when nothing in it changed.
#include <benchmark/benchmark.h>

#include "FrameTiming.h"
#include "WindowBenchApp.h"

namespace {

void MainMenuDrawnFrame(benchmark::State& state) {
    WindowBenchApp window("hh-bench-menu-drawn");
    if (!window.ReachMenu(state)) return;
    window.Run(120);
    TimeFrames(state, [&] { window.Run(1); });
    state.counters["quads"] = static_cast<double>(window.app().renderer().quadsDrawn());
}
// Real time: a frame's drawing runs on the GL driver's threads too, and CPU time of the main thread alone
// would keep a benchmark going for minutes.
BENCHMARK(MainMenuDrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void MainMenuStillFrame(benchmark::State& state) {
    WindowBenchApp window("hh-bench-menu-still");
    if (!window.ReachMenu(state)) return;
    window.Run(120);
    long drawn = 0, frames = 0;
    TimeFrames(state, [&] {
        window.app().session().Step(WindowBenchApp::kDt);
        drawn += window.app().PresentChanges() ? 1 : 0;
        ++frames;
    });
    state.counters["drawn_share"] = static_cast<double>(drawn) / static_cast<double>(frames);
}
BENCHMARK(MainMenuStillFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

}  // namespace
