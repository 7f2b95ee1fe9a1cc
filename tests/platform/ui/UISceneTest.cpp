/*
 * Loads a small HUD from scene text and follows it from JSON fields to a working click: widget
 * values, the rendering camera, a hit test at the button's centre and the bound methods that Press
 * calls. A component defined here receives those calls and records them. The last test feeds in
 * scenes with wrong fields and compares the whole error message, including the path to the field.
 */
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIHitTest.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

// Receives the button's clicks. The scene names its methods as text, so each one bound there has
// to be listed in Describe and the type registered below.
class HudClicks : public Component {
public:
    int picks = 0;
    // Starts at a value the scene never passes, so a missed call cannot look like mode 2.
    int lastMode = -1;
    void OnClickPickBtn() { ++picks; }
    void ModeSelect(int mode) { lastMode = mode; }
    static void Describe(TypeInfo<HudClicks>& t) { t.method(HH_MEMBER(OnClickPickBtn)).method(HH_MEMBER(ModeSelect)); }
};
HH_REGISTER_COMPONENT(HudClicks);

// PickBtn has two bindings on one click, the second with an argument. Its fillAmount of 1.7 is
// past the end on purpose, for the check that it reads as 1.
constexpr const char* kHud = R"({ "scene": "Test", "objects": [
  { "name": "Cam", "components": [ { "type": "Camera", "depth": -1 } ] },
  { "name": "HUD", "components": [ { "type": "Canvas" }, { "type": "HudClicks" } ], "children": [
    { "name": "PickBtn", "rect": { "anchor": [0.9, 0.2], "size": [140, 140] },
      "components": [ { "type": "Image", "color": "#c8c8c8", "fillAmount": 1.7 },
                      { "type": "Button", "onClick": [ { "target": "HUD", "method": "HudClicks.OnClickPickBtn" },
                                                       { "target": "HUD", "method": "HudClicks.ModeSelect", "arg": 2 } ] } ] },
    { "name": "LoadingText", "rect": { "anchor": [0.5, 0.1], "size": [300, 60] },
      "components": [ { "type": "Text", "text": "<size=35>0%</size>", "fontSize": 20, "color": [1, 1, 1, 0.5] } ] } ] } ] })";

class UISceneTest : public EngineTest {};

TEST_F(UISceneTest, LoadsWidgetsWithTheirFieldsAndBindings) {
    Load(kHud);
    GameObject& pick = *GameObject::Find(engine, "PickBtn");
    auto* clicks = GameObject::Find(engine, "HUD")->GetComponent<HudClicks>();
    EXPECT_EQ(pick.GetComponent<RectTransform>()->size, glm::vec2(140, 140));
    EXPECT_EQ(pick.GetComponent<Image>()->fillAmount(), 1.0f) << "a scene value past the end reads as the end";
    // The hex pair c8 is 200, hence 200 / 255.
    EXPECT_NEAR(pick.GetComponent<Image>()->color.r, 200.0f / 255.0f, 1e-6f);
    EXPECT_EQ(GameObject::Find(engine, "LoadingText")->GetComponent<Text>()->plainText(), "0%");
    EXPECT_EQ(Camera::Rendering(engine), GameObject::Find(engine, "Cam")->GetComponent<Camera>());

    // A touch at the button's centre, in window pixels.
    Button* hit = UIHitTest::At(engine, pick.GetComponent<RectTransform>()->screenRect().center());
    // Stops the test on a miss, since hit is dereferenced next.
    ASSERT_EQ(hit, pick.GetComponent<Button>());
    // One press runs both bindings: the count goes to 1 and ModeSelect receives the 2 from "arg".
    EXPECT_TRUE(hit->Press());
    EXPECT_EQ(clicks->picks, 1);
    EXPECT_EQ(clicks->lastMode, 2);
    // Neither the load nor the press may log a line, so the 1.7 has to be brought into range
    // silently.
    EXPECT_TRUE(log.Lines().empty());
}

// Field names are case-sensitive: "OnClick" is rejected although "onClick" is a field of Button. A
// known field with a value of the wrong type fails too.
TEST_F(UISceneTest, MisspelledWidgetFieldsFailTheLoadByName) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({ "objects": [ { "name": "B", "components": [ { "type": "Button", "OnClick": [] } ] } ] })",
         "Test.json: /objects/0/components/0/OnClick: unknown field 'OnClick' of Button"},
        {R"({ "objects": [ { "name": "B", "rect": { "anchors": [0, 0] } } ] })",
         "Test.json: /objects/0/rect/anchors: unknown field 'anchors' of RectTransform"},
        {R"({ "objects": [ { "name": "T", "components": [ { "type": "Text", "fontSize": "big" } ] } ] })",
         "Test.json: /objects/0/components/0/fontSize: expected a number, found a text"},
    };
    for (const auto& c : cases) {
        // Called directly to get the error back as a value. The scene name "Test" appears in the
        // messages as "Test.json".
        const Result<> loaded = engine.LoadSceneFromText("Test", c.json);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(loaded.error(), c.message);
    }
}

}  // namespace
}  // namespace engine::testing
