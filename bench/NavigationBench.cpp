// The navigation mesh of the largest level, and a path across it.
#include <DetourNavMesh.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/Navigation.h"
#include "platform/sceneio/FloorPlan.h"
#include "platform/sceneio/FloorPlanScene.h"
#include "platform/sceneio/SceneFiles.h"

namespace {

namespace fs = std::filesystem;

// The level with the most geometry of all the game's levels.
const engine::FloorPlan& LargestLevel() {
    // The lambda runs once, on the first call, and the result lives until the process ends. Both
    // benchmarks and their repetitions share that one plan, so reading and parsing the level files
    // stays outside the timed loops.
    static const engine::FloorPlan largest = [] {
        engine::FloorPlan best;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(HH_SOURCE_ASSETS) / "levels")) {
            if (entry.path().extension() != ".level") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            engine::Result<engine::FloorPlan> plan = engine::FloorPlan::Parse(entry.path().string(), text.str());
            // Size here means the number of blocks, solid or not. A file that does not parse is
            // passed over, and on a tie the level found first stays; with no usable level the plan
            // is returned empty.
            if (plan && plan->blocks.size() > best.blocks.size()) best = std::move(*plan);
        }
        return best;
    }();
    return largest;
}

// Turns Euler angles in degrees into a rotation matrix. The product applies from right to left: z
// first, then x, then y. For example (0, 90, 0) turns the x axis to point along -z.
glm::mat3 Axes(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::mat3_cast(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                          glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

void NavMeshBuild(benchmark::State& state) {
    const engine::FloorPlan& plan = LargestLevel();
    engine::NavGeometry geometry;
    // The geometry is gathered once, before timing. Blocks that are not solid are left out, and
    // each size is halved: a block 2 x 3 x 2 goes in as 1 x 1.5 x 1.
    for (const auto& block : plan.blocks)
        if (block.solid) geometry.AddBox(block.centre, Axes(block.rotation), block.size * 0.5f);
    for (auto _ : state) {
        engine::NavMeshBuilder::ForgetBuiltTiles();  // every build from scratch
        auto mesh = engine::NavMeshBuilder::Build(geometry, {});
        if (!mesh) {
            state.SkipWithError(mesh.error().c_str());
            return;
        }
        // The mesh belongs to this loop and must be freed on each pass, or the builds would pile
        // up in memory. Freeing it is part of the measured time.
        dtFreeNavMesh(*mesh);
    }
    state.counters["blocks"] = static_cast<double>(plan.blocks.size());
}
BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// From the level's start mark to its exit mark.
void NavPath(benchmark::State& state) {
    const engine::FloorPlan& plan = LargestLevel();
    engine::Engine e{std::make_unique<engine::SceneFiles>()};
    e.time().maximumDeltaTime = 0.0f;
    const nlohmann::json scene = {{"objects", nlohmann::json::array({engine::FloorPlanScene::Geometry(plan)})}};
    if (engine::Result<> loaded = e.LoadSceneFromText("Bench", scene.dump()); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    std::string why;
    const engine::FloorPlan::Mark* start = plan.FindMark('S', why);
    const engine::FloorPlan::Mark* exit = plan.FindMark('E', why);
    if (!start || !exit) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::Navigation& nav = e.Get<engine::Navigation>();
    std::vector<glm::vec3> corners;
    // This untimed query comes first so that a level with no route is reported as an error instead
    // of being timed as a failing search.
    if (!nav.FindPath(start->position, exit->position, corners)) {
        state.SkipWithError(("no way from S to E: " + nav.error()).c_str());
        return;
    }
    // The same vector receives the corners on every pass, so the counter below reports the last
    // path found.
    for (auto _ : state) benchmark::DoNotOptimize(nav.FindPath(start->position, exit->position, corners));
    state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(NavPath)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
