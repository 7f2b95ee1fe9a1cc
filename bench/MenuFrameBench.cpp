// One headless frame of the real main menu (tweens running, banner shown, music playing on the null
// device): the steady state must not allocate. The second variant runs it while analytics delivery
// waits on a collector that never answers: the frame's time must stay within 10 % of the first, with
// no allocation on the frame thread.
#include <benchmark/benchmark.h>

#include "BenchSession.h"
#include "FrameTiming.h"
#include "tests/support/LoopbackCollector.h"

namespace {

void PlayMenuFrames(benchmark::State& state) {
    BenchSession game("hh-bench-menu");
    if (!game.ReachMenu(state)) return;
    game.Run(240);
    TimeFrames(state, [&] { game.session().Step(BenchSession::kDt); });
    game.session().Quit();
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
