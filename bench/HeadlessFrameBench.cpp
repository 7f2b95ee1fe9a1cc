// One headless frame of a scene of 300 objects, each with a component doing trivial per-frame work,
// with 30 trigger volumes in a row and the player's body running back and forth through them.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameTiming.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterBody.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/sceneio/SceneFiles.h"

namespace {

class Spinner : public engine::Component {
public:
    float speed = 90.0f;
    void Update() override { transform().localPosition.y += speed * time().deltaTime * 0.001f; }
    static void Describe(engine::TypeInfo<Spinner>& t) { t.field(HH_MEMBER(speed)); }
};
HH_REGISTER_COMPONENT(Spinner);

// Runs the body along the row of volumes and back, counting the volumes it enters.
class Sweeper : public engine::Component {
public:
    int entered = 0;
    void Update() override {
        // Looked up every frame and used unchecked, so a Sweeper needs a CharacterBody on the same
        // object, as BenchScene gives the Player.
        auto* body = gameObject().GetComponent<engine::CharacterBody>();
        const float z = transform().position().z;
        // Between the two limits the direction is kept. Both lie outside the row of volumes, whose
        // centres run from z 0.5 to 29.5, so each pass crosses the whole row before turning.
        if (z > 30.0f) direction_ = -1.0f;
        if (z < 0.0f) direction_ = 1.0f;
        body->SetMoveVelocity({0.0f, 0.0f, 3.2f * direction_});
    }
    void OnTriggerEnter(engine::Collider&) override { ++entered; }

private:
    float direction_ = 1.0f;
};
HH_REGISTER_COMPONENT(Sweeper);

// Builds the scene as JSON text. `objects` must be at least 1, because the floor's entry begins
// with a comma. Props fill rows of 20: number 45 stands at x 5, z 2, well away from the player's
// lane at x 25.
std::string BenchScene(int objects) {
    std::string json = R"({ "templates": { "Prop": { "components": [ { "type": "Spinner" } ] } }, "objects": [)";
    for (int i = 0; i < objects; ++i)
        json += (i ? "," : "") + std::string(R"({ "use": "Prop", "name": "Prop)") + std::to_string(i) +
                R"(", "transform": { "position": [)" + std::to_string(i % 20) + ", 0, " + std::to_string(i / 20) +
                "] } }";
    json += R"(, { "name": "Floor", "transform": { "position": [25, 0, 15] },
                   "components": [ { "type": "Shape", "kind": "plane", "size": [4, 0, 40] } ] })";
    // The index is joined to the text ".5", so volume 7 is centred at z 7.5; at 0.5 deep,
    // neighbours leave a gap and each is entered separately.
    for (int i = 0; i < 30; ++i)
        json += R"(, { "name": "Volume)" + std::to_string(i) + R"(", "transform": { "position": [25, 1, )" +
                std::to_string(i) +
                R"(.5] }, "components": [ { "type": "BoxCollider", "size": [1, 2, 0.5], "isTrigger": true } ] })";
    json += R"(, { "name": "Player", "transform": { "position": [25, 0, 0] },
                   "components": [ { "type": "CharacterBody" }, { "type": "Sweeper" } ] })";
    return json + "] }";
}

void HeadlessFrame(benchmark::State& state) {
    engine::Engine e{std::make_unique<engine::SceneFiles>()};
    e.time().maximumDeltaTime = 0.0f;
    if (engine::Result<> loaded = e.LoadSceneFromText("Bench", BenchScene(300)); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) e.Step(1.0f / 60.0f);  // warm up: first-frame steps, buffers at size
    TimeFrames(state, [&] { e.Step(1.0f / 60.0f); });
    // Read after the timing; the count includes entries made during warm-up and grows with the
    // number of iterations.
    int entered = 0;
    e.ForEachObject([&](engine::GameObject& o) {
        if (auto* s = o.GetComponent<Sweeper>()) entered = s->entered;
    });
    state.counters["volumes_entered"] = entered;
}
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
