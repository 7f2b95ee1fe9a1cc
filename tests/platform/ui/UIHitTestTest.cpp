/*
 * Asks UIHitTest::At which button a window point lands on, in a small scene of overlapping widgets
 * that the fixture loads anew for each test. The tests change one thing at a time, such as
 * activity, scale, interactability, a covering image or the window size, and ask again at the same
 * named points. The result is a button or null, and null can mean either that nothing was there or
 * that something blocked the touch.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UIHitTest.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

// Two overlapping buttons, Back first and Front over it; Back's icon sits in its left part.
// Reference canvas 1280×720 in a window of the same size: window y = 720 - canvas y.
class UIHitTestTest : public EngineTest {
protected:
    // On the canvas Back covers x 100 to 400 and Front x 300 to 500, both y 100 to 300, so they
    // share x 300 to 400. The icon covers x 100 to 150 and y 175 to 225. Loose has a button as
    // large as the reference canvas but no Canvas above it.
    UIHitTestTest() {
        Load(R"({ "objects": [
          { "name": "UI", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "Back", "rect": { "anchor": [0, 0], "pivot": [0, 0], "offset": [100, 100], "size": [300, 200] },
              "components": [ { "type": "Image" }, { "type": "Button" } ],
              "children": [ { "name": "Icon", "rect": { "anchor": [0, 0.5], "pivot": [0, 0.5], "size": [50, 50] },
                              "components": [ { "type": "Image" } ] } ] },
            { "name": "Front", "rect": { "anchor": [0, 0], "pivot": [0, 0], "offset": [300, 100], "size": [200, 200] },
              "components": [ { "type": "Image" }, { "type": "Button" } ] },
            { "name": "Veil", "active": false, "rect": { "size": [1280, 720] }, "components": [ { "type": "Image" } ] } ] },
          { "name": "Loose", "rect": { "anchor": [0, 0], "pivot": [0, 0], "size": [1280, 720] },
            "components": [ { "type": "Button" } ] } ] })");
    }
    // The object must be active when this is called, since Find does not see inactive ones and the
    // result is dereferenced at once.
    Button* ButtonOn(const char* name) { return GameObject::Find(engine, name)->GetComponent<Button>(); }

    const glm::vec2 overlap{350, 520};    // canvas (350, 200)
    const glm::vec2 backOnly{200, 520};   // canvas (200, 200)
    const glm::vec2 icon{120, 520};       // canvas (120, 200)
    const glm::vec2 frontOnly{450, 520};  // canvas (450, 200)
    const glm::vec2 nowhere{1000, 100};
};

TEST_F(UIHitTestTest, TheLastDrawnButtonUnderThePointIsHit) {
    EXPECT_EQ(UIHitTest::At(engine, overlap), ButtonOn("Front"));
    EXPECT_EQ(UIHitTest::At(engine, backOnly), ButtonOn("Back"));
    EXPECT_EQ(UIHitTest::At(engine, frontOnly), ButtonOn("Front"));
    EXPECT_EQ(UIHitTest::At(engine, icon), ButtonOn("Back")) << "a touch on a button's icon goes to the button";
    EXPECT_EQ(UIHitTest::At(engine, nowhere), nullptr) << "a button outside any canvas takes no touches";
}

TEST_F(UIHitTestTest, HiddenShrunkAndLockedButtonsAreNotHit) {
    // Taken before Front is switched off, because it cannot be found by name afterwards.
    GameObject& front = *GameObject::Find(engine, "Front");
    front.SetActive(false);
    EXPECT_EQ(UIHitTest::At(engine, overlap), ButtonOn("Back"));
    front.SetActive(true);
    // Front is active again here, so only the zero scale, which leaves it no area, can take it out
    // of the hit.
    front.transform().localScale = glm::vec3(0.0f);
    EXPECT_EQ(UIHitTest::At(engine, overlap), ButtonOn("Back"));
    front.transform().localScale = glm::vec3(1.0f);
    ButtonOn("Front")->interactable = false;
    EXPECT_EQ(UIHitTest::At(engine, overlap), nullptr) << "a locked button still covers what lies under it";
    EXPECT_EQ(UIHitTest::At(engine, backOnly), ButtonOn("Back"));
}

TEST_F(UIHitTestTest, APanelOverButtonsShieldsThemUnlessItLetsTouchesThrough) {
    GameObject& veil =
        GameObject::Find(engine, "UI")->transform().Find("Veil")->gameObject();  // inactive: not found by name
    // Veil comes after both buttons among the canvas's children and has an Image but no Button, so
    // it stops the touch and yields null.
    veil.SetActive(true);
    EXPECT_EQ(UIHitTest::At(engine, backOnly), nullptr);
    veil.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(UIHitTest::At(engine, backOnly), ButtonOn("Back"));
    // The veil already lets touches through, so the null that follows comes from the disabled
    // canvas alone.
    GameObject::Find(engine, "UI")->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(UIHitTest::At(engine, backOnly), nullptr);
}

TEST_F(UIHitTestTest, PointsAreWindowPixelsOfTheScaledCanvas) {
    // The scale is the smaller of 2400 / 1280 = 1.875 and 1080 / 720 = 1.5. The canvas is then
    // 1920 wide, with a bar of (2400 - 1920) / 2 = 240 on each side. Canvas point (450, 200) lands
    // at window (915, 780), inside Front.
    engine.Get<Screen>().Set({2400, 1080});
    EXPECT_EQ(UIHitTest::At(engine, {240 + 450 * 1.5f, 1080 - 200 * 1.5f}), ButtonOn("Front"));
    EXPECT_EQ(UIHitTest::At(engine, {100, 300}), nullptr) << "the bar left of the canvas";
    engine.Get<Screen>().Set({1280, 720});
}

}  // namespace
}  // namespace engine::testing
