// One headless frame of the real main menu (tweens running, banner shown, music playing on the null
// device): the steady state must not allocate.
#include <benchmark/benchmark.h>

#include "FrameTiming.h"
#include "BenchFolder.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "platform/adclient/AdNetwork.h"

namespace {

void MainMenuFrame(benchmark::State& state) {
    const BenchFolder folder("hh-bench-menu");
    app::CommandLine options;
    options.headless = true;
    options.script = "bench";  // scripted: ads stay until closed
    options.dataDir = (folder.path() / "data").string();
    app::GameSession session(options);
    std::string error;
    if (!session.Boot(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 240; ++i) session.Step(1.0f / 60.0f);  // the splash, then the menu
    engine::ads::AdNetwork::CloseFullScreenAd();                 // the cold-start app-open ad
    for (int i = 0; i < 240; ++i) session.Step(1.0f / 60.0f);
    TimeFrames(state, [&] { session.Step(1.0f / 60.0f); });
    session.Quit();
}
BENCHMARK(MainMenuFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
