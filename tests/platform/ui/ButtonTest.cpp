/*
 * Checks when a button accepts a press and when it warns that it is too small to touch. The
 * fixture loads a scene from JSON, finds its button and counts the onClick calls, so that the
 * result of Press can be compared with what listeners saw. The size tests load further scenes and
 * read the log. The screen's pixels per dp have to be set before a scene is loaded, because active
 * buttons are measured as they are created.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectQueries.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace engine::testing {
namespace {

class ButtonTest : public EngineTest {
protected:
    // One reference pixel per dp keeps the sizes below readable; the phone's figure has its own test.
    ButtonTest() {
        // At 1 pixel per dp the button of 160x64 is above the limit of 48, so the fixture's own
        // scene adds no line to the log that the tests count.
        engine.Get<Screen>().referencePixelsPerDp = 1.0f;
        Load(R"({ "objects": [ { "name": "Panel", "children": [
            { "name": "Ok", "rect": { "size": [160, 64] }, "components": [ { "type": "Button" } ] } ] } ] })");
        ok = GameObject::Find(engine, "Ok")->GetComponent<Button>();
        ok->onClick.AddListener([this] { ++presses; });
    }
    Button* ok = nullptr;
    int presses = 0;
};

TEST_F(ButtonTest, PressesOnlyWhenActiveEnabledAndInteractable) {
    GameObject& panel = *GameObject::Find(engine, "Panel");
    const struct {
        const char* state;
        bool panelActive, enabled, interactable, presses;
    } cases[] = {
        {"ready", true, true, true, true},
        {"parent inactive", false, true, true, false},
        {"not interactable", true, true, false, false},
        {"component disabled", true, false, true, false},
    };
    // Each row sets the three switches anew, so nothing carries over from the row before. A
    // refused press must return false and also leave the listener uncalled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        panel.SetActive(c.panelActive);
        ok->SetEnabled(c.enabled);
        ok->interactable = c.interactable;
        presses = 0;
        EXPECT_EQ(ok->Press(), c.presses);
        EXPECT_EQ(presses, c.presses ? 1 : 0);
    }
}

TEST_F(ButtonTest, ADestroyedButtonNoLongerPresses) {
    Destroy(ok->gameObject());
    // No frame has run since Destroy: the refusal takes effect at once.
    EXPECT_FALSE(ok->Press());
    EXPECT_EQ(presses, 0);
}

TEST_F(ButtonTest, SmallTouchTargetsAreReportedOnceAtCreation) {
    // One short side is enough for a warning: Tiny fails by its width of 40, Flat by its height of
    // 47.5. Fine has exactly 48 and passes, and Bare, which has no rect, is not reported.
    Load(R"({ "objects": [ { "name": "HUD", "children": [
        { "name": "Tiny", "rect": { "size": [40, 64] }, "components": [ { "type": "Button" } ] },
        { "name": "Flat", "active": false, "rect": { "size": [200, 47.5] }, "components": [ { "type": "Button" } ] },
        { "name": "Fine", "rect": { "size": [48, 48] }, "components": [ { "type": "Button" } ] },
        { "name": "Bare", "components": [ { "type": "Button" } ] } ] } ] })",
         "Small");
    EXPECT_EQ(log.Count("Button on 'HUD/Tiny' is 40x64 reference pixels, smaller than the 48 dp touch target"), 1);
    EXPECT_EQ(log.Lines().size(), 1u) << "the inactive one reports when it is first shown";
    GameObject::Find(engine, "HUD")->transform().Find("Flat")->gameObject().SetActive(true);
    EXPECT_EQ(log.Count("Button on 'HUD/Flat' is 200x47.5 reference pixels, smaller than the 48 dp touch target"), 1);
    // Further frames must not repeat either warning.
    Frames(3);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(ButtonTest, TheTouchTargetFollowsTheDpScale) {
    // 48 dp are now 96 reference pixels, so the width of 90 is too small while the height of 120
    // is enough.
    engine.Get<Screen>().referencePixelsPerDp = 2.0f;
    Load(
        R"({ "objects": [ { "name": "Big", "rect": { "size": [90, 120] }, "components": [ { "type": "Button" } ] } ] })",
        "Scaled");
    EXPECT_EQ(log.Count("Button on 'Big' is 90x120 reference pixels, smaller than the 48 dp touch target"), 1);
    // The phone the canvas is laid out for: 48 dp are 81 reference pixels.
    engine.Get<Screen>().referencePixelsPerDp = Screen::kPhoneReferencePixelsPerDp;
    // The heights lie on both sides of the limit: 80 is one pixel short, 81 just passes.
    Load(R"({ "objects": [ { "name": "Row", "rect": { "size": [210, 80] }, "components": [ { "type": "Button" } ] },
                           { "name": "Tall", "rect": { "size": [210, 81] }, "components": [ { "type": "Button" } ] } ] })",
         "Phone");
    EXPECT_EQ(log.Count("Button on 'Row' is 210x80 reference pixels, smaller than the 48 dp touch target"), 1);
    EXPECT_EQ(log.Count("Button on 'Tall' is 210x81 reference pixels, smaller than the 48 dp touch target"), 0);
}

}  // namespace
}  // namespace engine::testing
