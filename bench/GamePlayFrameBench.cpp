// One headless frame of the test level in play: the figures up, the vehicle driving, the countdown
// ticking, the banner shown. The steady state must not allocate.
#include <benchmark/benchmark.h>

#include "BenchSession.h"
#include "FrameTiming.h"
#include "game/level/CarMovement.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/UIManager.h"
#include "game/state/GameManagerScript.h"
#include "platform/core/ObjectQueries.h"

namespace {

void GamePlayFrame(benchmark::State& state) {
    BenchSession game("hh-bench-gameplay", HH_LEVELPLAY_ASSETS);
    if (!game.ReachMenu(state)) return;
    GameManagerScript::instance->CurrentMode = 1;
    GameManagerScript::instance->CurrentLevel = 0;
    game.session().engine().LoadScene("Loading");
    game.Run(6 * 60);  // the loading bar, then the first-level cut-scene
    GamePlayHandler* level = GamePlayHandler::instance.Get();
    if (!level || !UIManager::instance) {
        state.SkipWithError("the test level did not come up");
        return;
    }
    level->GameModes[1].GameLevels[0].LevelTime = 1e6f;  // a countdown that outlasts the benchmark
    CarMovement* car = engine::FindObjectOfType<CarMovement>(game.session().engine());
    if (!car) {
        state.SkipWithError("the test level has no vehicle");
        return;
    }
    car->speed = 0.05f;  // still driving when the timing ends
    UIManager::instance->OnClickDrawerOpneBtn();
    game.Run(240);
    TimeFrames(state, [&] { game.session().Step(BenchSession::kDt); });
    game.session().Quit();
}
BENCHMARK(GamePlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
