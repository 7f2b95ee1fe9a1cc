// One headless frame of a ward in which pursuing figures (3, then 30) chase the player round a pillar.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "FrameTiming.h"
#include "game/level/Pursuer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterBody.h"
#include "platform/sceneio/SceneFiles.h"

namespace {

// Builds the scene as text. The objects array is left open after the player and each figure brings
// its own leading comma, so the text stays valid JSON for any count, zero included; the return
// closes it.
std::string Ward(int figures) {
    std::string json = R"({ "objects": [
        { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [30, 0, 30] } ] },
        { "name": "Pillar", "transform": { "position": [0, 1.5, 0] }, "components": [ { "type": "Shape", "size": [2, 3, 2] } ] },
        { "name": "Player", "tag": "Player", "transform": { "position": [0, 0, 3] }, "components": [ { "type": "CharacterBody" } ] })";
    // Figures stand in rows of ten, 2 apart: figure 0 is at x -9, z 9, figure 9 at x 9, z 9, and
    // figure 29 at x 9, z 13.
    for (int i = 0; i < figures; ++i)
        json += R"(, { "name": "Figure)" + std::to_string(i) + R"(", "transform": { "position": [)" +
                std::to_string((i % 10) * 2 - 9) + ", 0, " + std::to_string(9 + (i / 10) * 2) +
                R"(], "rotation": [0, 180, 0] },
            "components": [ { "type": "NavAgent" }, { "type": "Pursuer", "sightRadius": 20, "viewAngle": 360,
                                                      "chaseSpeed": 2.2 } ],
            "children": [ { "name": "Hit", "transform": { "position": [0, 1, 0] },
                            "components": [ { "type": "BoxCollider", "size": [0.6, 1.8, 0.6], "isTrigger": true } ] } ] })";
    return json + "] }";
}

void PursuitFrame(benchmark::State& state) {
    engine::Engine e{std::make_unique<engine::SceneFiles>()};
    e.time().maximumDeltaTime = 0.0f;
    const int figures = static_cast<int>(state.range(0));
    if (engine::Result<> loaded = e.LoadSceneFromText("Bench", Ward(figures)); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    // The player circles the pillar, so the figures keep re-planning and lose sight at times.
    engine::CharacterBody* player = nullptr;
    // Finds the player's body once, so the timed step need not search for it. The step uses the
    // pointer unchecked and relies on Ward giving the object named Player a CharacterBody.
    e.ForEachObject([&](engine::GameObject& o) {
        if (o.name == "Player") player = o.GetComponent<engine::CharacterBody>();
    });
    float angle = 0.0f;
    auto step = [&] {
        // The velocity keeps a length of 1.6 and turns by 0.02 radians a frame, a full turn in
        // about 314 frames. The angle is captured by reference, so the timed frames carry on from
        // where the warm-up stopped.
        angle += 0.02f;
        player->SetMoveVelocity({std::cos(angle) * 1.6f, 0.0f, -std::sin(angle) * 1.6f});
        e.Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) step();  // warm up: the mesh, the crowd, the chase under way
    int chasing = 0;
    e.ForEachObject([&](engine::GameObject& o) {
        if (auto* p = o.GetComponent<Pursuer>()) chasing += p->state() == Pursuer::State::Chase;
    });
    // Every figure must be chasing before timing starts; otherwise the result would describe a
    // lighter frame than the argument says.
    if (chasing != figures) {
        state.SkipWithError(
            ("only " + std::to_string(chasing) + " of " + std::to_string(figures) + " figures chase").c_str());
        return;
    }
    TimeFrames(state, step);
}
BENCHMARK(PursuitFrame)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
