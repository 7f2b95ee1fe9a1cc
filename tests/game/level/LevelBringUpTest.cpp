/*
 * Loads the test gameplay scene at a chosen mode and level, steps it by frames and seconds, and
 * compares what is shown, logged, sent and stored with what that level needs. Play returns before
 * the first frame has run, so a test that changes the handler or the level's record does so
 * between Play and Frames(1), where the bring-up will still read it. Play empties the event list
 * but not the log, so log counts add up over the loads of one test.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/level/LevelsManager.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/core/RenderSettings.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game::testing {
namespace {

using ::testing::Contains;

class LevelBringUpTest : public LevelTest {};

// What the first frame shows, and what one more second and the cut-scenes' lengths add.
TEST_F(LevelBringUpTest, TheFirstFrameShowsWhatEachKindOfLevelNeeds) {
    // A row gives the state after exactly one frame. Mode 1 level 5 has its environment up but no
    // end point yet; mode 1 level 0 and the mode 0 rows still wait for a cut-scene, so both flags
    // are false.
    struct Case {
        int mode, level;
        bool envAndItems;  // environment, objective and items on the first frame
        bool endPoint;     // on the first frame
        std::vector<const char*> propsShown;
    };
    const Case cases[] = {
        {1, 5, true, false, {"WoodHurdle", "WomanCage"}},
        {1, 4, true, true, {"WoodHurdle", "WomanCage"}},
        {1, 6, true, true, {"WoodHurdle", "BehoshWoman"}},
        {1, 0, false, false, {"WoodHurdle"}},
        {0, 3, false, false, {}},
        {0, 7, false, false, {}},
    };
    for (const Case& c : cases) {
        const std::string where = "mode " + std::to_string(c.mode) + " level " + std::to_string(c.level);
        Play(c.mode, c.level);
        // The fixture has one environment per mode, so all levels of a mode share the same path,
        // such as Levels/TestLevel1.
        const std::string env = "Levels/TestLevel" + std::to_string(c.mode);
        Frames(1);
        // The figures' own flags are read because in mode 0 their environment is still hidden on
        // this frame.
        EXPECT_TRUE(Object(env + "/Nun").activeSelf() && Object(env + "/Nurse").activeSelf())
            << where << ": the figures";
        EXPECT_EQ(Active(env), c.envAndItems) << where;
        EXPECT_EQ(Active(env + "/Key") && Active(env + "/Coin"), c.envAndItems) << where;
        EXPECT_EQ(Active("ObjectivePanel"), c.envAndItems) << where;
        EXPECT_EQ(Active("EndPoint"), c.endPoint) << where;
        EXPECT_FALSE(Active("Player")) << where << ": the player waits";
        for (const char* prop : {"WoodHurdle", "WomanCage", "BehoshWoman"})
            EXPECT_EQ(Active(prop),
                      std::find(c.propsShown.begin(), c.propsShown.end(), std::string(prop)) != c.propsShown.end())
                << where << " " << prop;
        EXPECT_EQ(Active("NurseSitting"), !(c.mode == 1 && c.level == 0)) << where;
        // Rows without an environment are still in their cut-scene a second later, so they are not
        // followed further here.
        if (c.envAndItems) {
            EXPECT_EQ(TextOf("ObjectiveText"), "Test level 1." + std::to_string(c.level)) << where;
            Seconds(1.0f);
            EXPECT_TRUE(Active("Player") && Active("PlayerCam") && Active("PlayerControls")) << where;
            EXPECT_TRUE(engine.Get<engine::RenderSettings>().fog) << where;
        }
    }
    // Four of the six rows are mode 1, and each of those loads adds one line.
    EXPECT_THAT(log.Count("1MyMode"), 4);
}

TEST_F(LevelBringUpTest, TheFirstLevelOfMode1ComesUpWhenItsCutSceneEnds) {
    for (int cutScene : {0, 3}) {
        Play(1, 0);
        // Must be set before the first frame, which starts the cut-scene with this length; 0
        // brings the level up without a visible wait.
        Handler().StartCinTime2 = cutScene;
        Frames(1);
        EXPECT_EQ(log.Count("Firstlevel"), cutScene == 0 ? 1 : 2) << "one per load";
        if (cutScene == 3) {
            EXPECT_TRUE(Active("FirstLevelCin"));
            EXPECT_FALSE(Active("Player"));
            Seconds(2.9f);
            EXPECT_TRUE(Active("FirstLevelCin"));
            EXPECT_FALSE(Active("EndPoint"));
        }
        // At 60 frames a second the long case has run 1 frame, 2.9 s and 7 frames, about 3.03 s,
        // just past its 3 s cut-scene.
        Frames(cutScene == 0 ? 1 : 7);
        EXPECT_FALSE(Active("FirstLevelCin")) << cutScene;
        EXPECT_TRUE(Active("Levels/TestLevel1")) << cutScene;
        EXPECT_TRUE(Active("Player") && Active("PlayerControls") && Active("ObjectivePanel")) << cutScene;
        EXPECT_TRUE(Active("EndPoint")) << cutScene;
        EXPECT_FALSE(Active("Levels/TestLevel1/Key")) << cutScene << ": only the keypad shows the items";
        EXPECT_EQ(Object("EndPoint").transform().position(), Object("Levels/TestLevel1/Exit").transform().position());
    }
}

// Mode 0: the start cut-scene for 10 s, then the level with its items; the end point with it,
// except where the pick button shows it.
TEST_F(LevelBringUpTest, Mode0LevelsComeUpAfterTheirTenSecondStartCutScene) {
    for (int level : {3, 7}) {
        Play(0, level);
        Frames(1);
        EXPECT_TRUE(Active("StartCin"));
        // With the first frame this makes about 9.92 s, still short of ten; the next 0.1 s crosses
        // it.
        Seconds(9.9f);
        EXPECT_FALSE(Active("Player")) << level;
        EXPECT_TRUE(Active("StartCin")) << level << ": the cut-scene lasts the wait";
        Seconds(0.1f);
        EXPECT_FALSE(Active("StartCin")) << level;
        EXPECT_TRUE(Active("Player") && Active("PlayerControls") && Active("ObjectivePanel")) << level;
        EXPECT_TRUE(Active("Levels/TestLevel0/Key")) << level;
        EXPECT_EQ(Active("EndPoint"), level == 3) << level;
        EXPECT_EQ(log.Count("active player"), level == 3 ? 1 : 2);
    }
}

TEST_F(LevelBringUpTest, ALevelWithoutObjectiveKeepsThePanelHiddenAndAnEmptyOneShowsIt) {
    Play(1, 5);
    Record().LevelObjective.reset();
    // The 7 is a marker: a missing objective leaves index alone, while an empty but present one
    // sets it back to 0.
    Handler().index = 7;
    Frames(1);
    EXPECT_FALSE(Active("ObjectivePanel"));
    EXPECT_EQ(Handler().index, 7);

    Play(1, 5);
    Record().LevelObjective = "";
    Handler().index = 7;
    Frames(1);
    EXPECT_TRUE(Active("ObjectivePanel"));
    EXPECT_EQ(Handler().index, 0);
}

TEST_F(LevelBringUpTest, EveryLoadSendsTheLevelStartEvent) {
    Play(1, 3);
    Frames(1);
    // Loads directly instead of through Play, which clears the events after loading and would drop
    // those sent during the load.
    const engine::Result<> loaded = engine.LoadSceneNow("GamePlay");
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_THAT(events, Contains("Gameplay:LevelStarted:Level_3"));
}

TEST_F(LevelBringUpTest, QuittingDuringALevelStoresThrowAsZero) {
    Play(1, 5);
    Frames(1);
    // Starting from 1 shows that shutdown writes the value, and the default of -1 below tells a
    // stored 0 from a missing key.
    prefs().SetInt("Throw", 1);
    engine.Shutdown();
    EXPECT_EQ(prefs().GetInt("Throw", -1), 0);
}

}  // namespace
}  // namespace game::testing
