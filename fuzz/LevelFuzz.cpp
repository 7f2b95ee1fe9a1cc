// A level file from anywhere: it reads or fails with a message naming its line, a plan that reads
// becomes scene objects whose marks every object may stand on, and a later mistake in any of its
// objects is named by a line of the file.
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/core/Transform.h"
#include "platform/sceneio/FloorPlan.h"
#include "platform/sceneio/FloorPlanScene.h"
#include "platform/sceneio/LevelSource.h"

namespace {
// Parses the input as a floor plan and stops there if that fails. A plan that parses is turned
// into geometry, then each of its marks is tried by placing a probe object on it, once at the top
// level and once inside a transformed parent. Last, error paths for the plan's objects go through
// a LevelSource built from the same text and the plan's line records.
constexpr float kTurn[3] = {10.0f, 70.0f, -20.0f};
// The uneven scale, combined with three turns, exposes a parent transform undone in the wrong
// order; no factor is zero, so it can be undone.
constexpr float kScale[3] = {2.0f, 0.5f, 1.0f};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Result<engine::FloorPlan> parsed = engine::FloorPlan::Parse("fuzz.level", fuzz::Text(data, size));
    if (!parsed) {
        fuzz::Check(parsed.error().rfind("fuzz.level", 0) == 0, "a failed read names the file");
        return 0;
    }
    const engine::FloorPlan& plan = *parsed;
    const nlohmann::json geometry = engine::FloorPlanScene::Geometry(plan);
    fuzz::Check(geometry["children"].size() == plan.blocks.size(), "every box becomes one object");
    for (const auto& [symbol, mark] : plan.marks) {
        nlohmann::json probe = {{"name", "Probe"}, {"at", std::string(1, symbol)}, {"face", std::string(1, symbol)}};
        nlohmann::json turned = {{"name", "Turned"},
                                 {"transform", {{"position", {1, 2, 3}}, {"rotation", kTurn}, {"scale", kScale}}},
                                 {"children", nlohmann::json::array({probe})}};
        std::string why;
        fuzz::Check(plan.Place(probe, why) == (mark.count == 1), "a character is a mark exactly when it occurs once");
        if (mark.count != 1) continue;
        fuzz::Check(plan.Place(turned, why), "a mark can be stood on inside a turned parent");
        const nlohmann::json& local = turned["children"][0]["transform"]["position"];
        const glm::mat4 parent = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)) *
                                 glm::mat4_cast(engine::EulerDegrees(glm::vec3(kTurn[0], kTurn[1], kTurn[2]))) *
                                 glm::scale(glm::mat4(1.0f), glm::vec3(kScale[0], kScale[1], kScale[2]));
        const glm::vec3 at(parent * glm::vec4(local[0].get<float>(), local[1].get<float>(), local[2].get<float>(), 1));
        fuzz::Check(glm::length(at - mark.position) <= 1e-3f * (1.0f + glm::length(mark.position)),
                    "a child on a mark inside a turned, scaled parent lands on the mark");
    }
    const engine::LevelSource source("fuzz.level", std::string(fuzz::Text(data, size)), plan.objectsOffset,
                                     plan.objectsLine, plan.placedLines);
    auto named = [&](const std::string& object) {
        const std::string message = source.Describe(object + "/children/0/components/0/speed", "wrong");
        return message.rfind("fuzz.level:", 0) == 0 && message.ends_with(": wrong");
    };
    for (std::size_t k = 0; k < plan.objects.size(); ++k)
        fuzz::Check(named("/objects/" + std::to_string(k)), "an object of the file is named by its line");
    for (std::size_t k = 0; k < plan.placed.size(); ++k)
        fuzz::Check(named("/placed/" + std::to_string(k)), "a placed object is named by its legend line");
    return 0;
}
