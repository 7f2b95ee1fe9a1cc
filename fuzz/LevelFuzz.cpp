// A level file from anywhere: it reads or fails with a message naming its line, a plan that reads
// becomes scene objects whose marks every object may stand on, and a later mistake in any of its
// objects is named by a line of the file.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/sceneio/FloorPlan.h"
#include "platform/sceneio/FloorPlanScene.h"
#include "platform/sceneio/LevelSource.h"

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
