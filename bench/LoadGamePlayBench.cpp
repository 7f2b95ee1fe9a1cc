// Loading the gameplay scene for its heaviest level: parse and expand GamePlay.json with all thirty
// level files, build every object and component, show that level's environment and build its
// navigation mesh with a path from its start to its exit. Goal: at most 25 ms, well inside the
// loading screen's two seconds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/state/GameManagerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/Navigation.h"
#include "platform/sceneio/FloorPlan.h"
#include "platform/sceneio/SceneLoader.h"

namespace {

namespace fs = std::filesystem;

struct Heaviest {
    int mode = 0, level = 0;
    std::size_t blocks = 0;
    std::string env;  // "M0L13"
};

std::size_t Blocks(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    engine::FloorPlan plan;
    std::string error;
    return engine::FloorPlan::Parse(file.string(), text.str(), plan, error) ? plan.blocks.size() : 0;
}

// The level with the most boxes to build and walk on: hospital/NN-… is mode 0, convent/NN-… mode 1,
// whose levels are played with the convent's cloister (hub.level) around them. HH_BENCH_LEVEL=M0L13
// times that level instead.
Heaviest FindHeaviest() {
    const fs::path levels = fs::path(HH_SOURCE_ASSETS) / "levels";
    const std::size_t cloister = Blocks(levels / "convent" / "hub.level");
    const char* chosen = std::getenv("HH_BENCH_LEVEL");
    Heaviest best;
    for (const auto& entry : fs::recursive_directory_iterator(levels)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".level" || stem.size() < 2 || !std::isdigit(stem[0])) continue;
        const int mode = entry.path().parent_path().filename() == "convent" ? 1 : 0;
        const std::size_t blocks = Blocks(entry.path()) + (mode == 1 ? cloister : 0);
        // Appended rather than "M" + …, which GCC 12 takes for an overlapping copy (-Wrestrict) when optimising.
        const std::string env = std::string("M").append(std::to_string(mode)).append("L").append(stem, 0, 2);
        if (chosen && *chosen ? env != chosen : blocks <= best.blocks) continue;
        best.mode = mode;
        best.level = std::stoi(stem.substr(0, 2));
        best.blocks = blocks;
        best.env = env;
    }
    return best;
}

engine::GameObject* Find(const engine::Engine& e, std::string_view name) {
    engine::GameObject* found = nullptr;
    e.ForEachObject([&](engine::GameObject& o) {
        if (!found && o.name == name) found = &o;
    });
    return found;
}

// Fresh: the level's navigation tiles built anew, as on its first load in a run. Again: the level
// loaded once more (a retry after being caught), whose tiles are kept from the load before.
void LoadGamePlay(benchmark::State& state, bool fresh) {
    static const Heaviest heaviest = FindHeaviest();
    engine::SceneLoader::SetAssetsDir(HH_SOURCE_ASSETS);  // a session benchmarked before may have left another
    engine::Engine e;
    e.time().maximumDeltaTime = 0.0f;
    if (engine::Result<> booted = e.LoadSceneFromText(
            "Boot", R"({ "objects": [ { "name": "State", "components": [ { "type": "GameManagerScript" } ] } ] })");
        !booted) {
        state.SkipWithError(booted.error().c_str());
        return;
    }
    GameManagerScript::instance->CurrentMode = heaviest.mode;
    GameManagerScript::instance->CurrentLevel = heaviest.level;
    std::vector<glm::vec3> corners;
    for (auto _ : state) {
        if (fresh) engine::NavMeshBuilder::ForgetBuiltTiles();
        if (engine::Result<> loaded = e.LoadSceneNow("GamePlay"); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        engine::GameObject* env = Find(e, heaviest.env);
        if (!env) {
            state.SkipWithError("no environment for the heaviest level");
            return;
        }
        env->SetActive(true);
        const engine::Transform* spawn = env->transform().Find("Spawn");
        const engine::Transform* exit = env->transform().Find("Exit");
        if (!spawn || !exit || !e.Get<engine::Navigation>().FindPath(spawn->position(), exit->position(), corners)) {
            state.SkipWithError(("no path across " + heaviest.env).c_str());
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

// The parse and template expansion alone, as the loading thread does it.
void ParseGamePlay(benchmark::State& state) {
    engine::SceneLoader::SetAssetsDir(HH_SOURCE_ASSETS);
    for (auto _ : state) {
        engine::Result<engine::SceneData> data = engine::SceneLoader::Parse("GamePlay");
        if (!data) state.SkipWithError(data.error().c_str());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(ParseGamePlay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
