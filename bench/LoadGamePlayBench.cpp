// Loading the gameplay scene for its heaviest level: parse GamePlay.json and expand that level's
// file (the others stay empty), build every object and component, show that level's environment and build its
// navigation mesh with a path from its start to its exit. Goal: at most 25 ms, well inside the
// loading screen's two seconds.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchFolder.h"
#include "GamePlayLoad.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/Navigation.h"
#include "platform/sceneio/SceneFiles.h"
#include "platform/sceneio/SceneLoader.h"

namespace {

// How much of the level's navigation mesh is kept from before: nothing (the level's first load on
// this device), its tiles in the data folder (its first load in a run, once played before), or its
// tiles in memory too (a retry after being caught).
enum class Kept { Nothing, OnDisk, InMemory };

void LoadGamePlay(benchmark::State& state, Kept kept) {
    static const bench::HeaviestLevel heaviest = bench::FindHeaviestLevel();
    const BenchFolder tiles("hh-bench-navtiles");
    engine::Engine e{std::make_unique<engine::SceneFiles>()};
    e.time().maximumDeltaTime = 0.0f;
    e.Get<engine::Navigation>().SetTileFolder(tiles.path());
    if (engine::Result<> booted = bench::BootFor(e, heaviest); !booted) {
        state.SkipWithError(booted.error().c_str());
        return;
    }
    std::vector<glm::vec3> corners;
    for (auto _ : state) {
        if (kept != Kept::InMemory) engine::NavMeshBuilder::ForgetBuiltTiles();
        if (kept == Kept::Nothing)
            for (const auto& file : std::filesystem::directory_iterator(tiles.path())) std::filesystem::remove(file);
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
    LoadGamePlay(state, Kept::OnDisk);
}
BENCHMARK(LoadGamePlay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
void LoadGamePlayAgain(benchmark::State& state) {
    LoadGamePlay(state, Kept::InMemory);
}
BENCHMARK(LoadGamePlayAgain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
void LoadGamePlayFirstEver(benchmark::State& state) {
    LoadGamePlay(state, Kept::Nothing);
}
BENCHMARK(LoadGamePlayFirstEver)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
