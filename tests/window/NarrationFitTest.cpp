// Every cut-scene narration line of the shipped levels fits its line's width in the game's font,
// so no word runs off the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/render/TextCache.h"
#include "platform/sceneio/FloorPlan.h"
#include "tests/window/WindowTestSupport.h"

namespace app::testing {
namespace {

using nlohmann::json;

class NarrationFitTest : public WindowTest {
protected:
    // Each Text of a cut-scene's Narration canvas under `object`, with the width its line allows.
    void Check(const json& object, const std::string& where, bool inCutScene = false) {
        // Reading a value by key from JSON that is not an object throws, so such entries are
        // passed over.
        if (!object.is_object()) return;
        const std::string name = object.value("name", "");
        // Once one of these names is met, the flag goes down with the recursion, so a Text at any
        // depth below it is checked, while Texts elsewhere in the level are ignored.
        const bool cutScene = inCutScene || name == "EndCin" || name == "StartCin" || name == "FirstLevelCin";
        if (cutScene && object.contains("components") && object.contains("rect"))
            for (const json& c : object["components"])
                if (c.value("type", "") == "Text") {
                    const std::string text = c.value("text", "");
                    // A Text without a fontSize is measured at 14.
                    const int size = c.value("fontSize", 14);
                    const float room = object["rect"]["size"][0].get<float>();
                    // Measured through the text cache instead of estimated from the number of
                    // characters, as the width depends on the font's glyphs.
                    const int width = cache.Get(text, size, false).width;
                    EXPECT_LE(width, room)
                        << where << "/" << name << ": \"" << text << "\" is " << width << " px at size " << size;
                    // Counted so that the test can tell lines that fit from lines that were never
                    // found.
                    ++lines;
                }
        if (object.contains("children"))
            for (const json& child : object["children"]) Check(child, where + "/" + name, cutScene);
    }
    engine::TextCache cache;
    int lines = 0;
};

TEST_F(NarrationFitTest, EveryNarrationLineFitsItsWidth) {
    Boot();  // the window's GL context for the font's textures
    ASSERT_TRUE(cache.ok());
    const auto assets = std::filesystem::path(HH_SOURCE_ASSETS);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "levels")) {
        if (entry.path().extension() != ".level") continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        const engine::Result<engine::FloorPlan> plan = engine::FloorPlan::Parse(entry.path().string(), text.str());
        // A level that does not parse ends the test at once, since its lines could not be checked.
        ASSERT_TRUE(plan) << plan.error();
        for (const json& o : plan->objects) Check(o, entry.path().filename().string());
    }
    std::ifstream scene(assets / "scenes" / "GamePlay.json");
    // The scene is plain JSON, not a floor plan. A missing or broken file makes parse throw, which
    // fails the test.
    const json gameplay = json::parse(scene);
    for (const json& o : gameplay["objects"]) Check(o, "GamePlay.json");
    // Without this floor, a renamed cut-scene object or an empty levels folder would leave nothing
    // to check and the test would pass.
    EXPECT_GE(lines, 100) << "two lines for each end cut-scene, mode 0's start cut-scenes and mode 1's first";
}

}  // namespace
}  // namespace app::testing
