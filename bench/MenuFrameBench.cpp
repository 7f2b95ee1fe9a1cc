// One headless frame of the real main menu (tweens running, banner shown, music playing on the null
// device): the steady state must not allocate. The second variant runs it while analytics delivery
// waits on a collector that never answers: the frame's time must stay within 10 % of the first, with
// no allocation on the frame thread.
#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "FrameTiming.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "platform/adclient/AdNetwork.h"
#include "tests/support/LoopbackCollector.h"

namespace {

void PlayMenuFrames(benchmark::State& state) {
    const BenchFolder folder("hh-bench-menu");
    app::CommandLine options;
    options.headless = true;
    options.script = "bench";  // scripted: ads stay until closed
    options.dataDir = (folder.path() / "data").string();
    app::GameSession session(options);
    if (engine::Result<> booted = session.Boot(); !booted) {
        state.SkipWithError(booted.error().c_str());
        return;
    }
    for (int i = 0; i < 240; ++i) session.Step(1.0f / 60.0f);  // the splash, then the menu
    engine::ads::AdNetwork::CloseFullScreenAd();               // the cold-start app-open ad
    for (int i = 0; i < 240; ++i) session.Step(1.0f / 60.0f);
    TimeFrames(state, [&] { session.Step(1.0f / 60.0f); });
    session.Quit();
}
void MainMenuFrame(benchmark::State& state) {
    PlayMenuFrames(state);
}
BENCHMARK(MainMenuFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void MainMenuFrameWithHangingCollector(benchmark::State& state) {
    hh::testing::LoopbackCollector collector("bench-secret-key");
    collector.Always(hh::testing::LoopbackCollector::Hang());
    const std::string url = collector.Url();
    setenv("HH_GA_GAME_KEY", "bench-game-key", 1);
    setenv("HH_GA_SECRET_KEY", "bench-secret-key", 1);
    setenv("HH_GA_COLLECTOR_URL", url.c_str(), 1);
    PlayMenuFrames(state);
    for (const char* name : {"HH_GA_GAME_KEY", "HH_GA_SECRET_KEY", "HH_GA_COLLECTOR_URL"}) unsetenv(name);
    state.counters["hung_batches"] = static_cast<double>(collector.Batches().size());
}
BENCHMARK(MainMenuFrameWithHangingCollector)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
