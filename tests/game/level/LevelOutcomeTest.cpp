/*
 * Ends, pauses or leaves a running level through UIManager and checks the panels, time scale,
 * analytics events, stored progress and scene that follow. An outcome is claimed first and its
 * event raised only if the claim succeeds; the panel then opens after a wait in game time, 10 s
 * for a failure and 20 s for a completion. Calling LevelFailed or LevelCOmplete opens the panel at
 * once. Some outcomes leave the time scale at 0, so tests put it back to 1 before they let more
 * game time pass.
 */
#include <gmock/gmock.h>

#include <string>

#include "platform/adclient/AdNetwork.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game::testing {
namespace {

using engine::Time;

class LevelOutcomeTest : public LevelTest {
protected:
    // Twelve seconds outlast mode 0's ten-second start cut-scene, and StartCinTime2 is zeroed
    // before the first frame so that mode 1 level 0 does not wait either. The log is emptied last,
    // so later counts cover the outcome alone.
    void Level(int mode, int level) {
        Play(mode, level);
        Handler().StartCinTime2 = 0;
        Frames(12 * 60);  // every level is up
        log.Clear();
    }
};

TEST_F(LevelOutcomeTest, ARaisedFailureOpensTheFailedPanelTenSecondsLater) {
    Level(1, 5);
    // The claim has to come before the event. It shuts out later outcomes but does not stop the
    // panel that this same failure opens ten seconds on.
    ASSERT_TRUE(UI().ClaimOutcome("fire"));
    UI().OnLevelFailed.Invoke();
    EXPECT_FALSE(Active("PlayerControls"));
    EXPECT_TRUE(Active("BloodImg")) << "the scene's listener shows the blood";
    EXPECT_TRUE(Active("DeathCin")) << "and plays the death cut-scene";
    Seconds(9.9f);
    EXPECT_FALSE(Active("LevelFailedPanel"));
    Seconds(0.1f);
    EXPECT_TRUE(Active("LevelFailedPanel"));
    EXPECT_FALSE(Active("Player") || Active("ObjectivePanel") || Active("BloodImg"));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_EQ(Count("GamePlay:LevelFailed:Level_5"), 1);
}

// One level load, one outcome: later completions and failures are ignored with one log line.
TEST_F(LevelOutcomeTest, OnlyTheFirstOutcomeOfALevelCounts) {
    Level(1, 5);
    UI().LevelFailed();  // the enemy's hit, at once
    EXPECT_TRUE(Active("LevelFailedPanel"));
    // The failed panel stopped the time. With it still at 0, no delayed panel could open during
    // the 25 s below and the check would prove nothing.
    engine.time().timeScale = 1.0f;
    UI().LevelFailed();                       // a second hit
    EXPECT_FALSE(UI().ClaimOutcome("fire"));  // fire after it: not raised
    EXPECT_FALSE(UI().ClaimOutcome("the end point"));
    // Longer than both the 10 s failure wait and the 20 s completion wait, so a second outcome let
    // through by mistake would show up.
    Seconds(25.0f);
    EXPECT_EQ(Count("GamePlay:LevelFailed:Level_5"), 1);
    EXPECT_EQ(log.Count("Level already ended: LevelFailed ignored"), 1);
    EXPECT_EQ(log.Count("Level already ended: fire ignored"), 1);
    EXPECT_FALSE(Active("LevelCompletePanel"));
}

TEST_F(LevelOutcomeTest, CompletingMode0sLastLevelStoresItsIndexOnlyWhenGreater) {
    struct Case {
        int level, stored, after;
    };
    // A stored value of -1 means the key is not written beforehand. Level 19 is then stored as 19,
    // an equal 19 stays, and level 3 does not lower a stored 5.
    for (const Case c : {Case{19, -1, 19}, Case{19, 19, 19}, Case{3, 5, 5}}) {
        if (c.stored >= 0) prefs().SetInt("LevelsCompletedMode1", c.stored);
        Level(0, c.level);
        UI().LevelCOmplete();
        EXPECT_TRUE(Active("LevelCompletePanel"));
        EXPECT_EQ(engine.time().timeScale, 0.0f);
        EXPECT_EQ(prefs().GetInt("LevelsCompletedMode1"), c.after) << c.level << " over " << c.stored;
        engine.time().timeScale = 1.0f;
    }
    // Removed so that its absence below proves that completing a mode 1 level writes nothing under
    // mode 0's key.
    prefs().DeleteKey("LevelsCompletedMode1");
    Level(1, 9);
    UI().LevelCOmplete();
    EXPECT_EQ(engine.time().timeScale, 1.0f) << "mode 1 keeps the time running";
    EXPECT_FALSE(prefs().HasKey("LevelsCompletedMode1"));
}

TEST_F(LevelOutcomeTest, Mode0sProgressIsOnDiskAsSoonAsItIsStored) {
    Level(0, 19);
    UI().LevelCOmplete();
    // Reopening reads the values back from the file; without it the check could be answered from
    // memory, even if nothing had been saved.
    prefs().Open(dataDir / "prefs.json");  // what a kill now would leave for the next launch
    EXPECT_EQ(prefs().GetInt("LevelsCompletedMode1"), 19);
}

TEST_F(LevelOutcomeTest, PauseFreezesTheCompletionWaitUntilResume) {
    Level(1, 9);
    ASSERT_TRUE(UI().ClaimOutcome("the end point"));
    UI().OnLevelComplete.Invoke();
    // Uses up half of the 20 s completion wait. The 30 s spent paused add nothing, and after
    // Resume 0.9 s and 9.0 s bring it to 19.9 s, so the last 0.2 s opens the panel.
    Seconds(10.0f);
    UI().Pause();
    EXPECT_EQ(Count("GamePlay:LevelPaused:Level_9"), 1);
    EXPECT_TRUE(Active("PausePanel"));
    Seconds(30.0f);
    EXPECT_FALSE(Active("LevelCompletePanel"));
    UI().Resume();
    EXPECT_EQ(Count("GamePlay:LevelResumed:Level_9"), 1);
    Seconds(0.9f);
    EXPECT_FALSE(Active("PausePanel")) << "closed after its 0.8 s shrink";
    EXPECT_TRUE(Active("PlayerControls")) << "the pause panel gives the controls back";
    Seconds(9.0f);
    EXPECT_FALSE(Active("LevelCompletePanel"));
    Seconds(0.2f);
    EXPECT_TRUE(Active("LevelCompletePanel"));
}

TEST_F(LevelOutcomeTest, RestartAndHomeSendTheLevelIndexAndLeave) {
    Level(0, 12);
    UI().Restart();
    EXPECT_EQ(Count("GamePlay:LevelRestart:Level_12"), 1);
    // The buttons only request the scene; the change happens in the next frame, so the events are
    // checked before it.
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Loading");
    EXPECT_EQ(Game().CurrentLevel, 12);

    Level(0, 12);
    UI().Home();
    EXPECT_EQ(Count("GamePlay:Clicked:Home_12"), 1);
    // Home resets the level index, yet its event above still carries 12, so the event has to be
    // built before the reset.
    EXPECT_EQ(Game().CurrentLevel, 0);
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

// Each way out leaves once per level load: a second finger on Home or Restart, or another of the
// three in the same frame, is ignored.
TEST_F(LevelOutcomeTest, TheWayOutOfALevelActsOnce) {
    using Button = void (UIManager::*)();
    struct Case {
        Button first, second;
        const char* secondName;
        const char* scene;
        int level;          // CurrentLevel afterwards
        const char* event;  // the first press's event, sent once
    };
    // The first press decides the scene and the level. In the fifth row Continue moves 12 to 13
    // and asks for Loading, so the Home after it must neither reset the level to 0 nor lead to the
    // menu.
    const Case cases[] = {
        {&UIManager::Home, &UIManager::Home, "Home", "MainMenu", 0, "GamePlay:Clicked:Home_12"},
        {&UIManager::Restart, &UIManager::Restart, "Restart", "Loading", 12, "GamePlay:LevelRestart:Level_12"},
        {&UIManager::Home, &UIManager::Restart, "Restart", "MainMenu", 0, "GamePlay:Clicked:Home_12"},
        {&UIManager::Restart, &UIManager::Home, "Home", "Loading", 12, "GamePlay:LevelRestart:Level_12"},
        {&UIManager::onClickContinueBtn, &UIManager::Home, "Home", "Loading", 13, nullptr},
        {&UIManager::Home, &UIManager::onClickContinueBtn, "Continue", "MainMenu", 0, "GamePlay:Clicked:Home_12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.secondName) + " after the first press");
        Level(0, 12);
        (UI().*c.first)();
        (UI().*c.second)();
        EXPECT_EQ(log.Count("Level already left: " + std::string(c.secondName) + " ignored"), 1);
        // Continue has no event to check in this table, so its row holds a null pointer.
        if (c.event) {
            EXPECT_EQ(Count(c.event), 1);
        }
        // A second Home that got through would report the index the first press left behind, 0
        // after Home or 13 after Continue, and not 12.
        EXPECT_EQ(Count("GamePlay:Clicked:Home_0") + Count("GamePlay:Clicked:Home_13"), 0);
        EXPECT_EQ(Game().CurrentLevel, c.level);
        Frames(1);
        EXPECT_EQ(engine.activeScene().name(), c.scene);
    }
}

// Continue on a mode's last level stays in the scene, so the level-complete panel's Home still works.
TEST_F(LevelOutcomeTest, HomeStillLeavesAfterTheLastLevelsContinue) {
    Level(1, 9);
    UI().onClickContinueBtn();
    // Continue on the last level starts the 20 s completion wait; the extra half second puts the
    // check clearly after it.
    Seconds(20.5f);
    ASSERT_TRUE(Active("LevelCompletePanel"));
    UI().Home();
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

TEST_F(LevelOutcomeTest, ContinueLoadsTheNextLevelOrCompletesTheLastOne) {
    struct Case {
        int mode, level;
        bool last;
    };
    // The last indexes are 19 in mode 0 and 9 in mode 1. The level just before each one is played
    // too, to pin down where Continue stops advancing.
    for (const Case c : {Case{0, 18, false}, Case{0, 19, true}, Case{1, 8, false}, Case{1, 9, true}}) {
        Level(c.mode, c.level);
        UI().onClickContinueBtn();
        EXPECT_EQ(log.Count("Loading Next Level"), 1);
        Frames(1);
        if (c.last) {
            // The index goes back to 0 although the scene stays, so from here on CurrentLevel no
            // longer names the level being shown.
            EXPECT_EQ(Game().CurrentLevel, 0);
            EXPECT_EQ(engine.activeScene().name(), "GamePlay") << "stays in the scene";
            Seconds(20.0f);
            EXPECT_TRUE(Active("LevelCompletePanel")) << c.mode;
        } else {
            EXPECT_EQ(Game().CurrentLevel, c.level + 1);
            EXPECT_EQ(engine.activeScene().name(), "Loading");
        }
        // The completion panel can leave the time stopped, which would hold up the next case.
        engine.time().timeScale = 1.0f;
    }
}

TEST_F(LevelOutcomeTest, ContinueActsOncePerLevel) {
    Level(0, 18);
    UI().onClickContinueBtn();
    UI().onClickContinueBtn();  // a second finger in the same frame
    Frames(1);
    // Had the second press acted as well, the index would not have stayed at 19.
    EXPECT_EQ(Game().CurrentLevel, 19);
    EXPECT_EQ(log.Count("Continue already pressed: ignored"), 1);

    Level(1, 9);
    UI().onClickContinueBtn();
    Frames(1);
    // By now CurrentLevel is 0, which looks like a level with a successor. The guard therefore has
    // to outlast the frame of the first press, or this one would advance to level 1 and leave the
    // scene.
    UI().onClickContinueBtn();
    Frames(1);
    EXPECT_EQ(Game().CurrentLevel, 0);
    EXPECT_EQ(engine.activeScene().name(), "GamePlay") << "not on to level 1";
}

}  // namespace
}  // namespace game::testing
