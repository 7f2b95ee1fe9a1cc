#include <gtest/gtest.h>

#include <string>

#include "game/level/GameTimer.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game::testing {
namespace {

// Mode 1's first level: the drawer button starts the countdown, the safe button stops it.
class GameTimerTest : public LevelTest {
protected:
    void Start(float levelTime) {
        Play(1, 0);
        Record().LevelTime = levelTime;
        Frames(1);
        UI().OnClickDrawerOpneBtn();
        Frames(1);  // the countdown's first active frame
    }
    std::string Shown() { return TextOf("TimerText"); }
    bool Failed() { return Active("LevelFailedPanel"); }
};

TEST_F(GameTimerTest, ACountdownShowsMinutesAndSecondsAndFailsOneTickAfterZero) {
    struct Case {
        float levelTime;
        const char* first;
        int ticksToZero;  // each tick takes 1 s plus a frame
    };
    for (const Case c : {Case{60.0f, "00:59", 59}, Case{125.0f, "02:04", 124}, Case{2.5f, "00:01", 2}}) {
        Start(c.levelTime);
        EXPECT_EQ(Shown(), c.first) << c.levelTime;
        Frames(c.ticksToZero * 61);
        EXPECT_EQ(Shown(), "00:00") << c.levelTime;
        EXPECT_FALSE(Failed()) << c.levelTime;
        Frames(61);
        EXPECT_EQ(Shown(), "00:00") << c.levelTime << ": never below zero";
        EXPECT_TRUE(Failed()) << c.levelTime;
        EXPECT_EQ(Count("GamePlay:LevelFailed:Level_0"), 1) << c.levelTime;
        EXPECT_FALSE(Active("GameTimer")) << c.levelTime;
        EXPECT_EQ(log.Count("Level Failed///////////////"), 1) << c.levelTime;
        log.Clear();
        engine.time().timeScale = 1.0f;
    }
}

TEST_F(GameTimerTest, NoCountdownWithoutALevelTime) {
    Start(0.0f);
    Frames(200);
    EXPECT_EQ(Shown(), "") << "never written";
    EXPECT_FALSE(Failed());
}

TEST_F(GameTimerTest, TheSafeButtonMidTickStopsTheCountdownForGood) {
    Start(60.0f);
    Frames(30);
    UI().OnClickSafeBtn();
    Frames(10);
    // Showing the object again must not revive the count: 300 frames would hold four more ticks.
    Object("GameTimer").SetActive(true);
    Frames(300);
    EXPECT_EQ(Shown(), "00:59");
    EXPECT_TRUE(GameTimer::instance->ClockTick);
}

TEST_F(GameTimerTest, APausedCountdownStandsStill) {
    Start(60.0f);
    UI().Pause();
    Frames(600);
    EXPECT_EQ(Shown(), "00:59");
    UI().Resume();
    Frames(61);
    EXPECT_EQ(Shown(), "00:58");
}

// A level that ended (won, or caught with its failure still to come) stops its countdown: no
// clock behind the continue screen, no failure at zero over a level already over.
TEST_F(GameTimerTest, TheLevelsEndStopsItsCountdown) {
    for (const char* end : {"EndPoint", "Levels/TestLevel1/EnemyHit", "Levels/TestLevel1/Fire"}) {
        SCOPED_TRACE(end);
        Play(1, 0);
        Record().LevelTime = 30.0f;
        Handler().StartCinTime2 = 0;
        Frames(3);  // the level is up, its end point shown
        UI().OnClickDrawerOpneBtn();
        Frames(60);
        ASSERT_TRUE(Active("TimerText"));
        log.Clear();
        EnterZone(end);
        EXPECT_FALSE(Active("GameTimer") || Active("TimerText") || Active("TimerImg"));
        engine.time().timeScale = 1.0f;
        Frames(40 * 61);
        EXPECT_EQ(log.Count("Level Failed///////////////"), 0);
        EXPECT_EQ(log.Count("Level already ended: LevelFailed ignored"), 0);
        engine.time().timeScale = 1.0f;
    }
}

}  // namespace
}  // namespace game::testing
