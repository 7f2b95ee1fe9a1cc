// One headless frame of a scene of 300 objects, each with a component doing trivial per-frame work.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameTiming.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeInfo.h"

namespace {

class Spinner : public engine::Component {
public:
    float speed = 90.0f;
    void Update() override {
        transform().localPosition.y += speed * engine::Time::deltaTime * 0.001f;
    }
    static void Describe(engine::TypeInfo<Spinner>& t) { t.field(HH_MEMBER(speed)); }
};
HH_REGISTER_COMPONENT(Spinner);

std::string BenchScene(int objects) {
    std::string json = R"({ "templates": { "Prop": { "components": [ { "type": "Spinner" } ] } }, "objects": [)";
    for (int i = 0; i < objects; ++i)
        json += (i ? "," : "") + std::string(R"({ "use": "Prop", "name": "Prop)") + std::to_string(i) +
                R"(", "transform": { "position": [)" + std::to_string(i % 20) + ", 0, " + std::to_string(i / 20) + "] } }";
    return json + "] }";
}

void HeadlessFrame(benchmark::State& state) {
    engine::Time::maximumDeltaTime = 0.0f;
    engine::Engine e;
    std::string error;
    if (!e.LoadSceneFromText("Bench", BenchScene(300), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) e.Step(1.0f / 60.0f);  // warm up: first-frame steps, buffers at size
    TimeFrames(state, [&] { e.Step(1.0f / 60.0f); });
}
BENCHMARK(HeadlessFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
