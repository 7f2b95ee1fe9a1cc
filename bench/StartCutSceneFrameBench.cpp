// One headless frame of a mode-0 level's start cut-scene: the level's rooms shown early, its camera
// flying along its path, its figures held back. Goal: no allocations (the path was read when the
// cut-scene came on).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSession.h"
#include "FrameTiming.h"
#include "game/state/GameManagerScript.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"

namespace {

void StartCutSceneFrame(benchmark::State& state) {
    BenchSession game("hh-bench-start-cut-scene");
    if (!game.ReachMenu(state)) return;
    GameManagerScript::instance->CurrentMode = 0;
    GameManagerScript::instance->CurrentLevel = 13;  // the heaviest hospital level
    game.session().engine().LoadScene("Loading");
    game.Run(150);  // the loading bar; the cut-scene lasts 10 s from its end
    engine::ads::AdNetwork::CloseFullScreenAd();
    game.Run(30);
    const engine::Camera* camera = engine::Camera::Rendering(game.session().engine());
    if (!camera || camera->gameObject().Path() != "Levels/M0L13/StartCin/Cam") {
        state.SkipWithError("the level's start cut-scene is not playing");
        return;
    }
    TimeFrames(state, [&] { game.session().Step(BenchSession::kDt); });
    state.SetLabel("M0L13");
    game.session().Quit();
}
// 400 frames stay inside the cut-scene's 10 s.
BENCHMARK(StartCutSceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(400)->Repetitions(1);

}  // namespace
