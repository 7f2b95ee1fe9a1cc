#pragma once
// The heaviest level to load and the steps of loading it, shared by the load benchmarks: the level
// with the most boxes to build and walk on (hospital/NN-… is mode 0, convent/NN-… mode 1, whose
// levels are played with the convent's cloister, hub.level, around them). HH_BENCH_LEVEL=M0L13
// picks that level instead.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/state/GameManagerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/Navigation.h"
#include "platform/sceneio/FloorPlan.h"

namespace bench {

struct HeaviestLevel {
    int mode = 0, level = 0;
    std::size_t blocks = 0;
    std::string env;  // "M0L13"
};

inline std::size_t Blocks(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const engine::Result<engine::FloorPlan> plan = engine::FloorPlan::Parse(file.string(), text.str());
    return plan ? plan->blocks.size() : 0;
}

// The name of a level's environment in the gameplay scene: "M0L07".
inline std::string EnvName(int mode, int level) {
    // Appended rather than "M" + …, which GCC 12 takes for an overlapping copy (-Wrestrict) when optimising.
    return std::string("M").append(std::to_string(mode)).append(level < 10 ? "L0" : "L").append(std::to_string(level));
}

inline HeaviestLevel FindHeaviestLevel() {
    namespace fs = std::filesystem;
    const fs::path levels = fs::path(HH_SOURCE_ASSETS) / "levels";
    const std::size_t cloister = Blocks(levels / "convent" / "hub.level");
    const char* chosen = std::getenv("HH_BENCH_LEVEL");
    HeaviestLevel best;
    for (const auto& entry : fs::recursive_directory_iterator(levels)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".level" || stem.size() < 2 || !std::isdigit(stem[0])) continue;
        const int mode = entry.path().parent_path().filename() == "convent" ? 1 : 0;
        const std::size_t blocks = Blocks(entry.path()) + (mode == 1 ? cloister : 0);
        const int level = std::stoi(stem.substr(0, 2));
        const std::string env = EnvName(mode, level);
        if (chosen && *chosen ? env != chosen : blocks <= best.blocks) continue;
        best.mode = mode;
        best.level = level;
        best.blocks = blocks;
        best.env = env;
    }
    return best;
}

// What the loading screen comes from: the game state, set to play `level`.
inline engine::Result<> BootFor(engine::Engine& e, const HeaviestLevel& level) {
    engine::Result<> booted = e.LoadSceneFromText(
        "Boot", R"({ "objects": [ { "name": "State", "components": [ { "type": "GameManagerScript" } ] } ] })");
    if (!booted) return booted;
    GameManagerScript::instance->CurrentMode = level.mode;
    GameManagerScript::instance->CurrentLevel = level.level;
    return {};
}

// Switches the loaded level's environment on and finds a path from its start to its exit, which
// builds its navigation mesh.
inline engine::Result<> ShowLevel(engine::Engine& e, const HeaviestLevel& level, std::vector<glm::vec3>& corners) {
    engine::GameObject* env = nullptr;
    e.ForEachObject([&](engine::GameObject& o) {
        if (!env && o.name == level.env) env = &o;
    });
    if (!env) return engine::Failure{"no environment for the heaviest level"};
    env->SetActive(true);
    const engine::Transform* spawn = env->transform().Find("Spawn");
    const engine::Transform* exit = env->transform().Find("Exit");
    if (!spawn || !exit || !e.Get<engine::Navigation>().FindPath(spawn->position(), exit->position(), corners))
        return engine::Failure{"no path across " + level.env};
    return {};
}

}  // namespace bench
