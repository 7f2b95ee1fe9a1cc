/*
 * Loads small scenes from JSON text and checks how Light and Figure take their fields from it. One
 * test reads good values back from the components of the loaded objects. The other puts one bad
 * value at a time into a scene and expects the whole load to fail, with an error that names the
 * field.
 */
#include <gmock/gmock.h>

#include "platform/anim/Figure.h"
#include "platform/core/GameObject.h"
#include "platform/lighting/Light.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

class LightTest : public EngineTest {};

TEST_F(LightTest, ReadsEveryFieldAndTheFigureLooks) {
    const Result<> loaded = engine.LoadSceneFromText("Test", R"({ "objects": [
        { "name": "Lamp", "components": [ { "type": "Light", "kind": "spot", "color": "#ff8000", "range": 3,
                                            "intensity": 2, "spotAngle": 40, "flicker": 0.5 } ] },
        { "name": "Nun", "components": [ { "type": "Figure", "look": "nurse" } ] } ] })");
    ASSERT_TRUE(loaded) << loaded.error();
    Light* light = nullptr;
    Figure* figure = nullptr;
    // The null checks keep the first component found of each type, so the order in which the
    // objects are visited does not matter.
    engine.ForEachObject([&](GameObject& o) {
        if (!light) light = o.GetComponent<Light>();
        if (!figure) figure = o.GetComponent<Figure>();
    });
    ASSERT_TRUE(light && figure);
    EXPECT_EQ(light->kind, LightKind::Spot);
    // The green byte of #ff8000 is 0x80, or 128, so the channel is 128 / 255, about 0.502: scaled
    // only, with no gamma conversion.
    EXPECT_FLOAT_EQ(light->color.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(light->range, 3.0f);
    EXPECT_FLOAT_EQ(light->spotAngle, 40.0f);
    EXPECT_FLOAT_EQ(light->flicker, 0.5f);
    EXPECT_EQ(figure->look, "nurse");
}

// A level designer's slip names the object's field; the scene is refused.
TEST_F(LightTest, OutOfRangeFieldsAreRefusedByName) {
    // The second string need only occur somewhere in the error. The two bad looks expect different
    // texts, since one is a name without a model and the other is no name at all.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "type": "Light", "kind": "area" })", "kind"},
        {R"({ "type": "Light", "range": -1 })", "range"},
        {R"({ "type": "Light", "flicker": 1.5 })", "flicker"},
        {R"({ "type": "Light", "spotAngle": 180 })", "spotAngle"},
        {R"({ "type": "Figure", "look": "wolf" })", "look: no model"},
        {R"({ "type": "Figure", "look": "../nurse" })", "look: '../nurse' is not a model name"},
    };
    for (const auto& [component, field] : cases) {
        const Result<> loaded = engine.LoadSceneFromText(
            "Test", std::string(R"({ "objects": [ { "name": "X", "components": [ )") + component + " ] } ] }");
        ASSERT_FALSE(loaded) << component;
        EXPECT_THAT(loaded.error(), ::testing::HasSubstr(field)) << component;
    }
}

}  // namespace
}  // namespace engine::testing
