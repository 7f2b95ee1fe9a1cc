// Loading the gameplay scene for its heaviest level: parse GamePlay.json and expand that level's
// file (the others stay empty), build every object and component, show that level's environment and build its
// navigation mesh with a path from its start to its exit. Goal: at most 25 ms, well inside the
// loading screen's two seconds.
#include <benchmark/benchmark.h>

#include "GamePlayLoad.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/Navigation.h"
#include "platform/sceneio/SceneLoader.h"

namespace {

// Fresh: the level's navigation tiles built anew, as on its first load in a run. Again: the level
// loaded once more (a retry after being caught), whose tiles are kept from the load before.
void LoadGamePlay(benchmark::State& state, bool fresh) {
    static const bench::HeaviestLevel heaviest = bench::FindHeaviestLevel();
    engine::Engine e;
    e.time().maximumDeltaTime = 0.0f;
    if (engine::Result<> booted = bench::BootFor(e, heaviest); !booted) {
        state.SkipWithError(booted.error().c_str());
        return;
    }
    std::vector<glm::vec3> corners;
    for (auto _ : state) {
        if (fresh) engine::NavMeshBuilder::ForgetBuiltTiles();
        if (engine::Result<> loaded = e.LoadSceneNow("GamePlay"); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        if (engine::Result<> shown = bench::ShowLevel(e, heaviest, corners); !shown) {
            state.SkipWithError(shown.error().c_str());
            return;
        }
    }
    state.counters["blocks"] = static_cast<double>(heaviest.blocks);
    state.counters["nav_ms"] = e.Get<engine::Navigation>().lastBuildMilliseconds();
    state.counters["nav_polys"] = e.Get<engine::Navigation>().polygonCount();
    state.SetLabel(heaviest.env);
}
void LoadGamePlay(benchmark::State& state) {
    LoadGamePlay(state, true);
}
BENCHMARK(LoadGamePlay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
void LoadGamePlayAgain(benchmark::State& state) {
    LoadGamePlay(state, false);
}
BENCHMARK(LoadGamePlayAgain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The parse and template expansion alone, as the loading thread does it for the heaviest level.
void ParseGamePlay(benchmark::State& state) {
    static const bench::HeaviestLevel heaviest = bench::FindHeaviestLevel();
    const engine::FloorPlanChoice plans = engine::FloorPlanChoice::Only({heaviest.env});
    for (auto _ : state) {
        engine::Result<engine::SceneData> data = engine::SceneLoader::Parse(HH_SOURCE_ASSETS, "GamePlay", plans);
        if (!data) state.SkipWithError(data.error().c_str());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(ParseGamePlay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
