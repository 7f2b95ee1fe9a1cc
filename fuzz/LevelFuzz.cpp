// A level file from anywhere: it reads or fails with a message naming its line, and a plan that reads
// becomes scene objects whose marks every object may stand on.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/sceneio/FloorPlan.h"
#include "platform/sceneio/FloorPlanScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::FloorPlan plan;
    std::string error;
    if (!engine::FloorPlan::Parse("fuzz.level", fuzz::Text(data, size), plan, error)) {
        fuzz::Check(error.rfind("fuzz.level", 0) == 0, "a failed read names the file");
        return 0;
    }
    const nlohmann::json geometry = engine::FloorPlanScene::Geometry(plan);
    fuzz::Check(geometry["children"].size() == plan.blocks.size(), "every box becomes one object");
    for (const auto& [symbol, mark] : plan.marks) {
        nlohmann::json probe = {{"name", "Probe"}, {"at", std::string(1, symbol)}, {"face", std::string(1, symbol)}};
        std::string why;
        fuzz::Check(plan.Place(probe, why) == (mark.count == 1), "a character is a mark exactly when it occurs once");
    }
    return 0;
}
