/*
 * Types codes on the safe's keypad and reads its field, then watches a door and a drawer move to
 * their open poses. The fixture opens the panel by hand, so a test need only press keys: digits
 * gather until Clear, Enter judges them, and the right code closes the panel and releases the
 * items. The field can read "Wrong" while the digits typed before are still kept.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/level/CodeManager.h"
#include "game/level/DoorsOpen.h"
#include "platform/ui/InputField.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game::testing {
namespace {

class KeypadAndDoorsTest : public LevelTest {
protected:
    KeypadAndDoorsTest() {
        Play(1, 0);
        Handler().StartCinTime2 = 0;
        Frames(3);
        Object("CodePanel").SetActive(true);
        // Both are hidden here so that a test can see the right code, or for the objective the
        // close key, bring them back.
        Object("ObjectivePanel").SetActive(false);
        Object("PlayerControls").SetActive(false);
    }
    void Keys(const std::string& digits) {
        for (char d : digits) Press(std::string("Key") + d);
    }
    std::string Display() { return Object("CodeInput").GetComponent<engine::InputField>()->text(); }
    // KeyClose shuts the panel too, so the released item is what tells a right code apart.
    bool Accepted() { return !Active("CodePanel") && Active("Levels/TestLevel1/Key"); }
    float SafeDoorYaw() { return Object("SafeDoor").transform().localEulerAngles().y; }
};

TEST_F(KeypadAndDoorsTest, TheRightCodeOpensTheSafeAndReleasesTheItems) {
    Keys("472");
    EXPECT_EQ(Display(), "472");
    Press("KeyEnter");
    EXPECT_TRUE(Accepted());
    EXPECT_TRUE(Active("ObjectivePanel") && Active("PlayerControls"));
    EXPECT_TRUE(Active("Levels/TestLevel1/Coin"));
    Seconds(2.0f);
    EXPECT_NEAR(SafeDoorYaw(), 110.0f, 0.01f) << "the safe's door (its first child) opened";
}

TEST_F(KeypadAndDoorsTest, AWrongGuessKeepsItsDigitsUntilTheClearKey) {
    Keys("9");
    Press("KeyEnter");
    EXPECT_EQ(Display(), "Wrong");
    Keys("472");
    EXPECT_EQ(Display(), "9472");
    Press("KeyEnter");
    EXPECT_FALSE(Accepted());
    Press("KeyClear");
    EXPECT_EQ(Display(), "");
    Keys("472");
    Press("KeyEnter");
    EXPECT_TRUE(Accepted());
}

TEST_F(KeypadAndDoorsTest, EnterOnAnEmptyDisplayIsWrongAndCloseGivesTheObjectiveBack) {
    Press("KeyEnter");
    EXPECT_EQ(Display(), "Wrong");
    Press("KeyClose");
    EXPECT_FALSE(Active("CodePanel"));
    EXPECT_TRUE(Active("ObjectivePanel"));
}

// The code field draws what the keypad puts in it: the placeholder while empty, the digits typed,
// "Wrong" after a bad guess.
TEST_F(KeypadAndDoorsTest, TheCodeFieldShowsWhatTheKeypadPutsInIt) {
    struct Step {
        const char* keys;
        const char* shown;
    };
    // An empty field has the text "" but draws its placeholder, which is what TextOf reads. The 1
    // after "Wrong" gives 471 because 47 was kept.
    const Step steps[] = {{"", "- - -"}, {"4", "4"},         {"7", "47"},   {"Enter", "Wrong"},
                          {"1", "471"},  {"Clear", "- - -"}, {"472", "472"}};
    for (const Step& step : steps) {
        const std::string keys = step.keys;
        if (keys == "Enter" || keys == "Clear")
            Press("Key" + keys);
        else
            Keys(keys);
        EXPECT_EQ(TextOf("CodeInput"), step.shown) << "after " << keys;
    }
}

TEST_F(KeypadAndDoorsTest, DoorsTurnOrMoveToTheirOpenPoseAndRestartFromWhereTheyStand) {
    DoorsOpen& door = *Object("Door1").GetComponent<DoorsOpen>();  // (0, 90, 0), turning, 2 s
    door.DoorOpen();
    Seconds(1.0f);
    const float halfway = Object("Door1").transform().localEulerAngles().y;
    // Out-quad at half time is 1 - 0.5 x 0.5 = 0.75 of the turn, about 67.5 degrees, where a
    // linear turn would reach only 45.
    EXPECT_GT(halfway, 45.0f) << "out-quad: past half way at half time";
    Seconds(1.0f);
    EXPECT_NEAR(Object("Door1").transform().localEulerAngles().y, 90.0f, 0.01f);

    DoorsOpen& drawer = *Object("Drawer").GetComponent<DoorsOpen>();  // moves to (0, 0, 0.4)
    for (int frame = 0; frame < 600; ++frame) {
        // Each call starts again from where the drawer stands, so it still closes in on its
        // target; restarting from the shut pose would hold it near zero.
        drawer.DoorOpen();  // called every frame, as the nurse's ray does
        Frames(1);
    }
    EXPECT_NEAR(Object("Drawer").transform().localPosition.z, 0.4f, 0.01f);
}

}  // namespace
}  // namespace game::testing
