// The controls drive the real body through physics, and only while their object is active.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/controls/ControlInput.h"
#include "platform/controls/HeadBob.h"
#include "platform/controls/PlayerControls.h"
#include "platform/physics/CharacterBody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/platform/physics/WorldTestSupport.h"

namespace engine::testing {
namespace {

class PlayerControlsTest : public WorldTest {
protected:
    PlayerControlsTest() {
        Load(PlayerOnFloor());
        Seconds(0.5f);
    }
    glm::vec3 Feet() { return Object("Player").transform().position(); }
    ControlInput& input = engine.Get<ControlInput>();
};

TEST_F(PlayerControlsTest, StickKeysAndTouchWalkAtThePaceAndRunFaster) {
    struct Case {
        const char* how;
        std::function<void(ControlInput&)> press;
        float metres;  // in 2 s, forward
    };
    const std::vector<Case> cases = {
        {"scripted stick",
         [](ControlInput& in) {
             in.SetScriptedStick({0, 1});
         },
         3.2f},
        {"W", [](ControlInput& in) { in.SetKey(ControlKey::Forward, true); }, 3.2f},
        {"W and Shift",
         [](ControlInput& in) {
             in.SetKey(ControlKey::Forward, true);
             in.SetKey(ControlKey::Run, true);
         },
         6.4f},
        {"finger on the left half pushed up a full stick",
         [](ControlInput& in) {
             in.Touch(1, {200, 200}, TouchPhase::Began);
             in.Touch(1, {200, 310}, TouchPhase::Moved);
         },
         3.2f},
        {"a controller's left stick pushed all the way up",
         [](ControlInput& in) {
             in.SetPadSticks({0, 1}, {0, 0});
         },
         3.2f},
        {"a controller's left stick and its run button",
         [](ControlInput& in) {
             in.SetPadSticks({0, 1}, {0, 0});
             in.SetKey(ControlKey::Run, true);
         },
         6.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        input.Reset();
        Object("Player").GetComponent<CharacterBody>()->Teleport({0, 0, 0});
        Seconds(0.5f);
        const glm::vec3 start = Feet();
        c.press(input);
        Seconds(2.0f);
        const glm::vec3 moved = Feet() - start;
        EXPECT_NEAR(moved.z, c.metres, 0.15f);
        EXPECT_NEAR(moved.x, 0.0f, 0.01f);
    }
}

// With a breath of 4 s the run gives out into a walk, comes back slowly, and is shown as it goes.
TEST_F(PlayerControlsTest, RunningSpendsTheBreathAndWalkingGivesItBackSlowly) {
    PlayerControls& controls = On<PlayerControls>("PlayerControls");
    controls.runSeconds = 4.0f;
    controls.recoverSeconds = 12.0f;
    controls.runAgainAt = 0.3f;
    const auto metresIn = [&](float seconds) {
        const glm::vec3 start = Feet();
        Seconds(seconds);
        return glm::length(Feet() - start);
    };
    input.SetKey(ControlKey::Forward, true);
    input.SetKey(ControlKey::Run, true);
    EXPECT_NEAR(metresIn(3.5f), 3.5f * 3.2f, 0.3f);
    EXPECT_TRUE(controls.running());
    EXPECT_NEAR(metresIn(2.0f), 0.5f * 3.2f + 1.5f * 1.6f, 0.3f) << "spent after 4 s, it walks";
    EXPECT_FALSE(controls.running());
    EXPECT_LT(controls.stamina(), 0.15f);
    EXPECT_NEAR(metresIn(2.0f), 2.0f * 1.6f, 0.15f) << "winded: holding Run still walks";
    input.SetKey(ControlKey::Run, false);
    Seconds(2.0f);  // a twelfth of the breath back each second: past 0.3 by now
    input.SetKey(ControlKey::Run, true);
    Seconds(0.2f);
    EXPECT_TRUE(controls.running());
    input.SetKey(ControlKey::Run, false);
    input.SetKey(ControlKey::Forward, false);
    Seconds(12.0f);
    EXPECT_FLOAT_EQ(controls.stamina(), 1.0f);
}

TEST_F(PlayerControlsTest, NothingMovesOrTurnsWhileTheControlsObjectIsInactive) {
    input.SetKey(ControlKey::Forward, true);
    Seconds(0.5f);
    Object("PlayerControls").SetActive(false);
    Frames(2);  // the body finishes the step it was in
    const glm::vec3 stopped = Feet();
    const glm::quat facing = Object("Player").transform().rotation();
    // While the controls are off, both a stick and a 200-unit drag are given. At the 15 degrees
    // per 100 units checked in the next test, that drag would turn the body by 30 degrees.
    input.SetScriptedStick({1, 1});
    input.Touch(2, {900, 300}, TouchPhase::Began);
    input.Touch(2, {1100, 300}, TouchPhase::Moved);
    Seconds(1.0f);
    // Compared exactly, so even a slight drift or a last bit of sliding counts as movement.
    EXPECT_EQ(Feet(), stopped);
    EXPECT_EQ(Object("Player").transform().rotation(), facing);
    // Back on: the drag made meanwhile is not applied, and the keys move it again.
    input.SetScriptedStick({0, 0});
    // The forward key has been held since the start of the test, so it moves the body again once
    // the stick is back at zero.
    Object("PlayerControls").SetActive(true);
    Frames(1);
    EXPECT_EQ(Object("Player").transform().rotation(), facing);
    Seconds(0.5f);
    EXPECT_GT(glm::length(Feet() - stopped), 0.5f);
}

TEST_F(PlayerControlsTest, RightHalfDragTurnsTheBodyAndTiltsTheViewWithinItsLimit) {
    input.Touch(3, {900, 300}, TouchPhase::Began);
    input.Touch(3, {1000, 300}, TouchPhase::Moved);  // 100 units right: 15 degrees
    Frames(1);
    EXPECT_NEAR(Object("Player").transform().eulerAngles().y, 15.0f, 0.01f);
    // 1700 units would be 255 degrees at the same rate, far past the limit.
    input.Touch(3, {1000, 2000}, TouchPhase::Moved);  // far up: the view stops at 80 degrees
    Frames(1);
    const float pitch = Object("Eye").transform().localEulerAngles().x;
    // Looking up is a negative pitch, and the angle is read back between 0 and 360, so -80 appears
    // as 280.
    EXPECT_NEAR(pitch, 360.0f - 80.0f, 0.01f);
    // A finger on the left half never turns the view.
    input.Touch(3, {1000, 2000}, TouchPhase::Ended);
    // A 50-unit drag would add 7.5 degrees if the left half turned the view; the heading must stay
    // at 15.
    input.Touch(4, {100, 100}, TouchPhase::Began);
    input.Touch(4, {150, 100}, TouchPhase::Moved);
    Frames(1);
    EXPECT_NEAR(Object("Player").transform().eulerAngles().y, 15.0f, 0.01f);
}

// The cursor captured for looking is given back when a panel that takes touches opens over play,
// not when a button or an image that takes no touches shows, and a capture made with the panel
// still open lasts: the player clicked past it on purpose.
TEST_F(PlayerControlsTest, APanelOpeningOverPlayFreesTheCapturedCursorOnce) {
    Load(PlayerOnFloor(R"(,
        { "name": "Keypad", "active": false, "components": [ { "type": "Image" } ] },
        { "name": "PickBtn", "active": false, "components": [ { "type": "Image" }, { "type": "Button" } ] },
        { "name": "Hint", "active": false, "components": [ { "type": "Image", "raycastTarget": false } ] })"));
    Frames(1);
    const auto lockedAfterShowing = [&](const char* name) {
        input.SetCursorLock(CursorLockMode::Locked);
        Object(name).SetActive(true);
        return input.cursorLock() == CursorLockMode::Locked;
    };
    EXPECT_TRUE(lockedAfterShowing("PickBtn"));
    EXPECT_TRUE(lockedAfterShowing("Hint"));
    EXPECT_FALSE(lockedAfterShowing("Keypad"));
    input.SetCursorLock(CursorLockMode::Locked);
    Frames(3);
    EXPECT_EQ(input.cursorLock(), CursorLockMode::Locked);
    Object("Keypad").SetActive(false);
    EXPECT_FALSE(lockedAfterShowing("Keypad")) << "shown again";
}

// A controller's right stick turns the view at a rate while it is held over.
TEST_F(PlayerControlsTest, AControllersRightStickTurnsTheViewWhileHeld) {
    input.SetPadSticks({0, 0}, {1, 0});
    Seconds(0.5f);
    EXPECT_NEAR(Object("Player").transform().eulerAngles().y, 75.0f, 2.0f);  // 150 degrees a second
    input.SetPadSticks({0, 0}, {0, 0});
    Seconds(0.5f);
    EXPECT_NEAR(Object("Player").transform().eulerAngles().y, 75.0f, 2.0f);
}

// The camera bobs while the player walks, unless the player switched it off in the preferences.
TEST_F(PlayerControlsTest, HeadBobFollowsWalkingAndItsPreference) {
    for (const int preference : {1, 0}) {
        SCOPED_TRACE(preference);
        auto& prefs = engine.Get<PlayerPrefs>();
        prefs.Open(std::filesystem::temp_directory_path() / ("hh-head-bob-" + std::to_string(::getpid())));
        prefs.SetInt(HeadBob::kPreferenceKey, preference);
        Load(PlayerOnFloor(R"(, { "name": "Camera", "components": [ { "type": "HeadBob", "body": "Player" } ] })"));
        Seconds(0.5f);
        Transform& camera = Object("Camera").transform();
        float lowest = camera.localPosition.y, highest = lowest;
        input.SetKey(ControlKey::Forward, true);
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            lowest = std::min(lowest, camera.localPosition.y);
            highest = std::max(highest, camera.localPosition.y);
        }
        input.Reset();
        EXPECT_NEAR(highest - lowest, preference ? 0.03f : 0.0f, 0.006f);
    }
}

}  // namespace
}  // namespace engine::testing
