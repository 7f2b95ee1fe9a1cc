/*
 * Moves the player's body into the trigger volumes of the test levels and checks what they show,
 * hide, log and start. Level brings a level up and clears the events, EnterZone teleports the body
 * and runs three frames so that the physics step can report the volume, and LeaveZones takes it to
 * a clear spot so that the next entry is a new one. Timed checks count game time from the entry,
 * so a pause stretches them and the entry's own three frames, 0.05 s, are part of the wait.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/level/LevelsManager.h"
#include "platform/core/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game::testing {
namespace {

using engine::Time;

class PlayerZonesTest : public LevelTest {
protected:
    // The level up and the player on the floor, its controls on.
    void Level(int mode, int level, int endCinTime = 3) {
        // Play must come first because it replaces the scene that holds the handler and the
        // record; both values are then set before the first frame. Eleven seconds cover mode 0's
        // ten-second cut-scene.
        Play(mode, level);
        Handler().StartCinTime2 = 0;
        Record().EndCinTime = endCinTime;
        Frames(11 * 60);
        ASSERT_TRUE(Active("Player"));
        events.clear();
    }
    // Builds the path from the current mode, so it is right only once Level has set that mode. In
    // mode 1, Zone("Fire") gives Levels/TestLevel1/Fire.
    std::string Zone(const std::string& name) {
        return "Levels/TestLevel" + std::to_string(Game().CurrentMode) + "/" + name;
    }
};

TEST_F(PlayerZonesTest, TheEndPointFinishesEachKindOfLevelItsOwnWay) {
    // The last flag separates two flows. A final level starts its end cut-scene at once and opens
    // the complete panel after 20 s; another level fades for 1.5 s, plays the cut-scene and offers
    // Continue at EndCinTime.
    struct Case {
        int mode, level;
        bool last;
        bool controlsOffAtOnce;
        const char* event;  // "" for none
        const char* propRemoved;
    };
    const Case cases[] = {
        {0, 5, false, false, "", nullptr},
        {1, 5, false, true, "GamePlay:LevelCompleted:Level_5", "WomanCage"},
        {1, 9, true, true, "", "WoodHurdle"},
        {0, 19, true, true, "", nullptr},
    };
    for (const Case& c : cases) {
        const std::string where = "mode " + std::to_string(c.mode) + " level " + std::to_string(c.level);
        Level(c.mode, c.level);
        // Switched on first, whatever the level did with it, so that finding it off later shows
        // that the end point removed it.
        if (c.propRemoved) Object(c.propRemoved).SetActive(true);
        // A level such as mode 1 level 5 keeps its end point hidden until the pick, so it is shown
        // here before the body is sent to it.
        Handler().ActiveEndPoint();
        EnterZone("EndPoint");
        EXPECT_FALSE(Object(Zone("Nun")).activeSelf() || Object(Zone("Nurse")).activeSelf()) << where;
        EXPECT_EQ(Active("PlayerControls"), !c.controlsOffAtOnce) << where;
        EXPECT_EQ(Active("EndFadeInPanel"), !c.last) << where;
        EXPECT_EQ(Active(Zone("EndCin")), c.last) << where << ": a final level's end cut-scene starts at once";
        EXPECT_EQ(Count("GamePlay:LevelCompleted:Level_" + std::to_string(c.level)), *c.event ? 1 : 0) << where;
        if (c.propRemoved) {
            EXPECT_FALSE(Active(c.propRemoved)) << where;
        }
        Seconds(1.5f);
        if (!c.last) {
            EXPECT_FALSE(Active("EndFadeInPanel")) << where;
            EXPECT_TRUE(Active(Zone("EndCin")) && !Active("Player") && !Active("PlayerControls")) << where;
            // With the 1.5 s above this makes 3.1 s, just past the EndCinTime of 3 that Level sets
            // by default.
            Seconds(1.6f);
            EXPECT_TRUE(Active("ContinueBtn") && Active("ContinuePanel")) << where << ": at EndCinTime";
        } else {
            // 1.5 s and 18.6 s make 20.1 s, just past the completion wait.
            Seconds(18.6f);
            EXPECT_TRUE(Active("LevelCompletePanel")) << where << ": 20 s after the end point";
            EXPECT_FALSE(Active("ContinueBtn")) << where;
        }
        engine.time().timeScale = 1.0f;
    }
    // Written by the mode 0 level 19 row; the mode 1 rows leave this key alone.
    EXPECT_EQ(prefs().GetInt("LevelsCompletedMode1"), 19);
}

TEST_F(PlayerZonesTest, TheContinueButtonWaitsEndCinTimeWhateverTheFade) {
    // The two lengths lie on either side of the 1.5 s fade. With 1 the button comes before the
    // cut-scene has started, with 3 while it is playing.
    for (int endCinTime : {1, 3}) {
        Level(1, 3, endCinTime);
        EnterZone("EndPoint");  // on the first frame at this level
        Seconds(static_cast<float>(endCinTime) - 0.05f);
        EXPECT_FALSE(Active("ContinueBtn")) << endCinTime;
        Seconds(0.1f);
        EXPECT_TRUE(Active("ContinueBtn")) << endCinTime;
        EXPECT_EQ(Active(Zone("EndCin")), endCinTime > 1.5f) << endCinTime << ": the cut-scene starts at 1.5 s";
        // The cut-scene runs from 1.5 s to 2.5 s for a length of 1, and to 4.5 s for a length of
        // 3; this wait goes past both.
        Seconds(1.6f + 1.5f);
        EXPECT_EQ(Active(Zone("EndCin")), false) << endCinTime << ": ends EndCinTime after it started";
    }
}

TEST_F(PlayerZonesTest, APauseDuringTheEndCutSceneDelaysItsEndAndTheContinueButton) {
    Level(1, 3);
    EnterZone("EndPoint");
    // Two of the three seconds before the button have passed. The five paused seconds do not
    // count, so 0.9 s more gives 2.9 s and the next 0.2 s gives 3.1 s.
    Seconds(2.0f);
    UI().Pause();
    Seconds(5.0f);
    UI().Resume();
    Seconds(0.9f);
    EXPECT_FALSE(Active("ContinueBtn")) << "3 s of game time have not passed yet";
    Seconds(0.2f);
    EXPECT_TRUE(Active("ContinueBtn"));
    EXPECT_TRUE(Active(Zone("EndCin")));
    // Brings the game time to 4.6 s. The cut-scene started at 1.5 s and lasts 3 s, so it has ended
    // at 4.5 s.
    Seconds(1.5f);
    EXPECT_FALSE(Active(Zone("EndCin")));
}

TEST_F(PlayerZonesTest, ZonesShowTheirButtonsWhileThePlayerStandsInThem) {
    struct Case {
        const char* zone;
        const char* shown;
        const char* hidden;  // the objective panel, hidden while the keypad shows
    };
    Level(1, 0);
    const Case cases[] = {{"PickupZone", "PickBtn", nullptr},
                          {"Props/Drawer", "OpenDrawerBtn", nullptr},
                          {"Props/CodeSafe", "CodePanel", "ObjectivePanel"}};
    for (const Case& c : cases) {
        // The drawer and the safe stand under Props, outside the level's environment, so their
        // paths are used as they are.
        const std::string zone = std::string(c.zone).starts_with("Props") ? c.zone : Zone(c.zone);
        EnterZone(zone);
        EXPECT_TRUE(Active(c.shown)) << c.zone;
        if (c.hidden) {
            EXPECT_FALSE(Active(c.hidden)) << c.zone;
        }
        // Leaving has to undo what entering did: the button goes and, for the keypad, the
        // objective panel returns.
        LeaveZones();
        EXPECT_FALSE(Active(c.shown)) << c.zone;
        if (c.hidden) {
            EXPECT_TRUE(Active(c.hidden)) << c.zone;
        }
    }
    EXPECT_EQ(log.Count("Picking up Object"), 2) << "on entry and on exit";
}

TEST_F(PlayerZonesTest, TrapsFireAndTheHammerActOnceAndGo) {
    Level(1, 5);
    for (const char* trap : {"Trap1", "Trap2", "Mode2Trap1", "Mode2Trap2", "Mode2Trap3", "Mode2Trap4", "Mode2Trap5"}) {
        EnterZone(Zone(trap));
        EXPECT_FALSE(Active(Zone(trap))) << trap;
        // Steps out between traps, so that no trap is judged while the body is still inside an
        // earlier volume.
        LeaveZones();
    }
    EnterZone(Zone("LockedDoor"));
    EXPECT_TRUE(Active(Zone("LockedDoor"))) << "a locked door only sounds";
    LeaveZones();

    EnterZone(Zone("HammerPickup"));
    EXPECT_FALSE(Active(Zone("HammerPickup")));
    EXPECT_TRUE(Active("ThrowBtn"));
    EXPECT_TRUE(Active("Player/PlayerCam/Hand/Hammer"));
    LeaveZones();

    // Taken before the entry, since the door starts moving as soon as the zone reports the player.
    const glm::vec3 closed = Object(Zone("DoorZone")).transform().localPosition;
    EnterZone(Zone("DoorZone"));
    Seconds(0.5f);
    EXPECT_NE(Object(Zone("DoorZone")).transform().localPosition, closed) << "the door opens";
    LeaveZones();

    // The fire comes last because it ends the level: it switches the controls off and starts the
    // ten-second wait for the failed panel.
    EnterZone(Zone("Fire"));
    EXPECT_EQ(log.Count("PlayerDied"), 1);
    EXPECT_FALSE(Active(Zone("Fire")));
    EXPECT_FALSE(Active("PlayerControls"));
    Seconds(9.9f);
    EXPECT_FALSE(Active("LevelFailedPanel"));
    Seconds(0.2f);
    EXPECT_TRUE(Active("LevelFailedPanel"));
    EXPECT_EQ(Count("GamePlay:LevelFailed:Level_5"), 1);
}

TEST_F(PlayerZonesTest, ThePickButtonShowsTheEndPointOnlyWhereTheLevelSaysSo) {
    struct Case {
        int mode, level;
        bool endPoint;
    };
    for (const Case c : {Case{0, 7, true}, Case{0, 8, false}, Case{1, 5, true}, Case{1, 6, false}}) {
        Level(c.mode, c.level);
        // Hidden beforehand because the bring-up may already have shown it; its state after the
        // pick is then the pick's own doing.
        Object("EndPoint").SetActive(false);
        Object("EndPoint").transform().SetPosition({30, 0, 30});
        UI().OnClickPickBtn();
        EXPECT_FALSE(Active(Zone("Key")) || Active(Zone("Coin"))) << c.mode << " " << c.level;
        EXPECT_EQ(Active("EndPoint"), c.endPoint) << c.mode << " " << c.level;
    }
    // In mode 1 level 0 the pick shows two other objects and leaves the shared end point where it
    // is, which the odd position (30, 0, 30) makes visible.
    Level(1, 0);
    Object("EndPoint").transform().SetPosition({30, 0, 30});
    UI().OnClickPickBtn();
    EXPECT_TRUE(Active("Level1EndPoint") && Active("HammerTrigger"));
    EXPECT_EQ(Object("EndPoint").transform().position(), glm::vec3(30, 0, 30)) << "not placed again";
}

// A goal already met does not stay on screen: the pick shows the level's second objective when it
// gives one, and leaves the first otherwise.
TEST_F(PlayerZonesTest, ThePickShowsTheLevelsSecondObjective) {
    struct Case {
        std::optional<std::string> afterPick;
        bool panelShown;  // before the pick
    };
    for (const Case& c : {Case{"Now get out.", true}, Case{"Now get out.", false}, Case{std::nullopt, true}}) {
        Level(1, 5);
        // Changed after the bring-up, which works because the pick reads the record when it is
        // pressed.
        Record().LevelObjectiveAfterPick = c.afterPick;
        const std::string before = TextOf("ObjectiveText");
        Object("ObjectivePanel").SetActive(c.panelShown);
        UI().OnClickPickBtn();
        EXPECT_EQ(TextOf("ObjectiveText"), c.afterPick.value_or(before));
        // A present second objective opens the panel even if it was hidden; without one the panel
        // keeps the state it had.
        EXPECT_EQ(Active("ObjectivePanel"), c.afterPick || c.panelShown);
    }
}

TEST_F(PlayerZonesTest, TheDrawerStartsTheBatsAndTheCountdownAndTheSafeButtonEndsThem) {
    Level(1, 0);
    // The zone has to be entered first, since it is what shows the button pressed next.
    EnterZone("Props/Drawer");
    Press("OpenDrawerBtn");
    EXPECT_FALSE(Active("OpenDrawerBtn"));
    for (const char* on :
         {"GameTimer", "TimerImg", "TimerText", "DrawerBats1", "DrawerBats2", "DrawerBats3", "SafeBtn"})
        EXPECT_TRUE(Active(on)) << on;
    EXPECT_TRUE(Object("PlayerShakeCam").GetComponent<engine::Camera>()->enabled());
    // With its collider off the drawer can no longer report the player, so the button does not
    // come back while the countdown runs.
    EXPECT_FALSE(Object("Props/Drawer").GetComponent<engine::BoxCollider>()->enabled());
    Frames(2);
    // Two frames are about 0.03 s, and the text already reads below a full minute.
    EXPECT_EQ(TextOf("TimerText"), "00:59");
    // This button was shown by the drawer, so the two presses work only in this order. It hides
    // the timer, the bats and itself, and switches the shaking camera off.
    Press("SafeBtn");
    for (const char* off :
         {"GameTimer", "TimerImg", "TimerText", "DrawerBats1", "DrawerBats2", "DrawerBats3", "SafeBtn"})
        EXPECT_FALSE(Active(off)) << off;
    EXPECT_FALSE(Object("PlayerShakeCam").GetComponent<engine::Camera>()->enabled());
}

}  // namespace
}  // namespace game::testing
