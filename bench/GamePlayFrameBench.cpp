// One headless frame of the test level in play: the figures up, the vehicle driving, the countdown
// ticking, the banner shown. The steady state must not allocate.
#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "FrameTiming.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "game/level/CarMovement.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/UIManager.h"
#include "game/state/GameManagerScript.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/core/ObjectQueries.h"
#include "platform/core/SceneManager.h"

namespace {

void GamePlayFrame(benchmark::State& state) {
    const BenchFolder folder("hh-bench-gameplay");
    app::CommandLine options;
    options.headless = true;
    options.script = "bench";  // scripted: ads stay until closed
    options.dataDir = (folder.path() / "data").string();
    options.assetsDir = HH_LEVELPLAY_ASSETS;
    app::GameSession session(options);
    if (engine::Result<> booted = session.Boot(); !booted) {
        state.SkipWithError(booted.error().c_str());
        return;
    }
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) session.Step(1.0f / 60.0f);
    };
    run(240);  // the splash, then the menu
    engine::ads::AdNetwork::CloseFullScreenAd();
    GameManagerScript::instance->CurrentMode = 1;
    GameManagerScript::instance->CurrentLevel = 0;
    engine::SceneManager::LoadScene("Loading");
    run(6 * 60);  // the loading bar, then the first-level cut-scene
    GamePlayHandler* level = GamePlayHandler::instance.Get();
    if (!level || !UIManager::instance) {
        state.SkipWithError("the test level did not come up");
        return;
    }
    level->GameModes[1].GameLevels[0].LevelTime = 1e6f;  // a countdown that outlasts the benchmark
    CarMovement* car = engine::FindObjectOfType<CarMovement>();
    if (!car) {
        state.SkipWithError("the test level has no vehicle");
        return;
    }
    car->speed = 0.05f;  // still driving when the timing ends
    UIManager::instance->OnClickDrawerOpneBtn();
    run(240);
    TimeFrames(state, [&] { session.Step(1.0f / 60.0f); });
    session.Quit();
}
BENCHMARK(GamePlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
