// Parsing a scene and expanding its templates, as scene loads do on the loading thread. Goal: the cost
// grows in step with the objects the scene expands to (benchmark's complexity fit reports O(N)), both
// for templates that multiply and for children nested deep; the real main menu for scale.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sceneio/SceneLoader.h"

namespace {

// Ten uses of a template that itself holds `width` children using a labelled button template.
std::string Wide(int width) {
    std::string children;
    for (int i = 0; i < width; ++i)
        children += std::string(i ? ", " : "") + R"({ "use": "Btn", "name": "B)" + std::to_string(i) + R"(" })";
    std::string objects;
    for (int i = 0; i < 10; ++i)
        objects += std::string(i ? ", " : "") + R"({ "use": "Row", "name": "R)" + std::to_string(i) + R"(" })";
    return R"({ "templates": {
        "Label": { "name": "Label", "components": [ { "type": "Text", "text": "x", "color": "#e8dcc8" } ] },
        "Btn": { "components": [ { "type": "Image" }, { "type": "Button" } ], "children": [ { "use": "Label" } ] },
        "Row": { "children": [ )" +
           children + R"( ] } }, "objects": [ )" + objects + " ] }";
}

std::string Deep(int depth) {
    std::string text = R"({ "templates": { "Leaf": { "components": [ { "type": "Image" } ] } }, "objects": [ )";
    for (int i = 0; i < depth; ++i) text += R"({ "use": "Leaf", "name": "N", "children": [ )";
    for (int i = 0; i < depth; ++i) text += " ] }";
    return text + " ] }";
}

void Expand(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        engine::Result<engine::SceneData> data =
            engine::SceneLoader::ParseText(HH_SOURCE_ASSETS, "Bench", "Bench.json", text);
        if (!data) state.SkipWithError(data.error().c_str());
        benchmark::DoNotOptimize(data);
    }
}

void TemplatesThatMultiply(benchmark::State& state) {
    Expand(state, Wide(static_cast<int>(state.range(0))));
    state.SetComplexityN(state.range(0) * 20);  // objects: a button and its label per use
}
BENCHMARK(TemplatesThatMultiply)->RangeMultiplier(2)->Range(32, 1024)->Complexity(benchmark::oN);

void ChildrenNestedDeep(benchmark::State& state) {
    Expand(state, Deep(static_cast<int>(state.range(0))));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ChildrenNestedDeep)->DenseRange(8, 40, 8)->Complexity(benchmark::oN);

void RealMainMenu(benchmark::State& state) {
    const engine::Result<engine::SceneData> probe = engine::SceneLoader::Parse(HH_SOURCE_ASSETS, "MainMenu");
    if (!probe) state.SkipWithError(probe.error().c_str());
    for (auto _ : state) benchmark::DoNotOptimize(engine::SceneLoader::Parse(HH_SOURCE_ASSETS, "MainMenu"));
}
BENCHMARK(RealMainMenu);

}  // namespace
