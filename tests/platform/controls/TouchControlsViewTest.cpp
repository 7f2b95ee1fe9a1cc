// The drawn stick follows the thumb, and the touch controls show only while the player has them
// and looks through their own eyes.
#include <gtest/gtest.h>

#include "platform/controls/ControlInput.h"
#include "platform/controls/TouchControlsView.h"
#include "platform/core/Camera.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/physics/WorldTestSupport.h"

namespace engine::testing {
namespace {

// The player's eye carries the camera; a cut-scene camera of higher depth waits switched off.
const std::string kHud = R"({ "objects": [
    { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [40, 0, 40] } ] },
    { "name": "Player", "tag": "Player", "components": [ { "type": "CharacterBody" } ],
      "children": [ { "name": "Eye", "transform": { "position": [0, 1.6, 0] }, "components": [ { "type": "Camera", "depth": 1 } ] } ] },
    { "name": "PlayerControls", "components": [ { "type": "PlayerControls", "body": "Player", "view": "Player/Eye" } ] },
    { "name": "CutScene", "components": [ { "type": "Camera", "depth": 5, "enabled": false } ] },
    { "name": "HUD", "rect": { "size": [1280, 720] }, "components": [ { "type": "Canvas" },
        { "type": "TouchControlsView", "controls": "PlayerControls", "ring": "HUD/Ring", "knob": "HUD/Knob",
          "lookHint": "HUD/Look" } ],
      "children": [
        { "name": "Ring", "active": false, "rect": { "size": [90, 90] }, "components": [ { "type": "Image", "shape": "disc" } ] },
        { "name": "Knob", "active": false, "rect": { "size": [90, 90] }, "components": [ { "type": "Image", "shape": "disc" } ] },
        { "name": "Look", "active": false, "rect": { "size": [90, 90] }, "components": [ { "type": "Image", "shape": "disc" } ] } ] } ] })";

// Loads the HUD scene afresh for each test. Ring, knob and look hint are all inactive in it, so
// whatever shows was switched on by the view while frames ran.
class TouchControlsViewTest : public WorldTest {
protected:
    TouchControlsViewTest() {
        Load(kHud);
        // Without these frames the widgets would still be in the inactive state the scene gives
        // them.
        Frames(2);
    }
    // Answers for all three widgets by the ring's own active flag. If the knob or the look hint
    // disagrees, the test fails here, so a caller never mistakes a half-shown set for a shown one.
    bool Shown() {
        const bool ring = Object("HUD/Ring").activeSelf();
        EXPECT_EQ(Object("HUD/Knob").activeSelf(), ring);
        EXPECT_EQ(Object("HUD/Look").activeSelf(), ring);
        return ring;
    }
    // In the canvas units that Touch takes, so a widget and a finger can be compared directly.
    glm::vec2 Centre(std::string_view widget) { return On<RectTransform>(widget).rect().center(); }
};

TEST_F(TouchControlsViewTest, TheRingSitsWhereTheThumbCameDownAndTheKnobFollowsIt) {
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Centre("HUD/Ring"), glm::vec2(190, 190)) << "at rest, the stick's centre";
    EXPECT_EQ(Centre("HUD/Knob"), glm::vec2(190, 190));
    // 640 is the middle of the 1280-unit canvas; the look area is to its right.
    EXPECT_GT(Centre("HUD/Look").x, 640.0f) << "the look hint lies in the look area";

    engine.Get<ControlInput>().Touch(1, {300, 250}, TouchPhase::Began);
    // Drags 50 units to the right, less than half the 110 that PlayerControlsTest uses for a full
    // push. The ring must stay where the finger came down while the knob goes along to x = 350.
    engine.Get<ControlInput>().Touch(1, {350, 250}, TouchPhase::Moved);
    // Touch changes only the input; the view moves the widgets when a frame runs.
    Frames(1);
    EXPECT_EQ(Centre("HUD/Ring"), glm::vec2(300, 250));
    EXPECT_NEAR(Centre("HUD/Knob").x, 350.0f, 0.01f);
    engine.Get<ControlInput>().Touch(1, {350, 250}, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Centre("HUD/Ring"), glm::vec2(190, 190)) << "back at rest";
}

TEST_F(TouchControlsViewTest, NothingShowsWithoutTheControlsOrThroughAnotherCamera) {
    ASSERT_TRUE(Shown());
    // The eye's camera stays enabled, so it is the depth of 5 against 1 that takes the picture
    // away from the player.
    On<Camera>("CutScene").SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(Shown()) << "a cut-scene's camera renders";
    // The widgets must come back before the next step, or their being hidden there could still be
    // due to this camera.
    On<Camera>("CutScene").SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(Shown());
    // The HUD and its view stay active, so the view itself has to notice that the controls are off
    // and hide the widgets.
    Object("PlayerControls").SetActive(false);
    Frames(1);
    EXPECT_FALSE(Shown()) << "the controls are off";
}

}  // namespace
}  // namespace engine::testing
