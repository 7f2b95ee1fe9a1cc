/*
 * Sends the player into a level's hazards and checks what each contact does and when the level
 * fails. A test starts two seconds into the level, enters a zone by name and lets game time run,
 * then reads which objects are active, what was logged and which level events were counted. Later
 * tests place bodies themselves and read poses and velocities. One rule ties the hazards together:
 * a level gets a single outcome, and a contact after it is only logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/level/CarMovement.h"
#include "game/level/NurseHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/Camera.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game::testing {
namespace {

using engine::Time;

class HazardsTest : public LevelTest {
protected:
    HazardsTest() {
        Play(1, 5);
        // The vehicle test counts its times from the end of this wait, so a change here shifts
        // them. Clearing the events afterwards leaves only what the test itself causes in its
        // counts.
        Frames(2 * 60);
        events.clear();
    }
    std::string Zone(const std::string& name) { return "Levels/TestLevel1/" + name; }
};

TEST_F(HazardsTest, AnEnemysHitSwitchesToTheFallenViewAndFailsTheLevelThreeSecondsLater) {
    EnterZone(Zone("EnemyHit"));
    EXPECT_TRUE(Active(Zone("DownCam")));
    EXPECT_FALSE(Active("PlayerCam"));
    EXPECT_EQ(log.Count("CamDown"), 1);
    // Leaving first makes the second entry a fresh contact. It must not restart the three seconds:
    // the panel still has to come between the two checks that follow.
    LeaveZones();
    EnterZone(Zone("EnemyHit"));  // hit again within the 3 s
    Seconds(2.8f);
    EXPECT_FALSE(Active("LevelFailedPanel"));
    Seconds(0.3f);
    EXPECT_TRUE(Active("LevelFailedPanel")) << "at once when the call comes: no 10 s wait";
    engine.time().timeScale = 1.0f;
    Seconds(3.0f);
    EXPECT_EQ(Count("GamePlay:LevelFailed:Level_5"), 1) << "one level, one failure";
    EXPECT_EQ(log.Count("Level already ended: the enemy's hit ignored"), 1);
}

// The hit is the level's outcome when it lands: the end point, fire or the animal reached in the
// 3 s before the failed panel change nothing.
TEST_F(HazardsTest, ACaughtPlayerCannotWalkOffTheCatch) {
    struct Case {
        std::string zone;
        const char* cause;
    };
    for (const Case& c :
         {Case{"EndPoint", "the end point"}, Case{Zone("Fire"), "fire"}, Case{Zone("Animal"), "the animal"}}) {
        SCOPED_TRACE(c.cause);
        Play(1, 5);
        Frames(2 * 60);
        Handler().ActiveEndPoint();
        log.Clear();
        EnterZone(Zone("EnemyHit"));
        LeaveZones();
        EnterZone(c.zone);
        EXPECT_EQ(log.Count("Level already ended: " + std::string(c.cause) + " ignored"), 1);
        EXPECT_EQ(log.Count("LevelDone"), 0);
        EXPECT_FALSE(Active("EndFadeInPanel") || Active("BloodImg"));
        EXPECT_TRUE(Active(Zone("Fire"))) << "the fire neither screams nor goes out";
        Seconds(3.1f);
        EXPECT_TRUE(Active("LevelFailedPanel")) << "3 s after the hit";
        EXPECT_EQ(Count("GamePlay:LevelFailed:Level_5"), 1);
        EXPECT_EQ(Count("GamePlay:LevelCompleted:Level_5"), 0);
        engine.time().timeScale = 1.0f;
        // A completed level offers its continue button within these 12 s, as
        // HazardsLeaveAFinishedLevelAlone shows, so its absence here means the end point did not
        // count.
        Seconds(12.0f);
        EXPECT_FALSE(Active("ContinueBtn"));
        EXPECT_EQ(log.Count("Level already ended: LevelFailed ignored"), 0) << "the hit's own failure is no repeat";
    }
}

TEST_F(HazardsTest, TheAnimalsAttackFailsTheLevelWithAFlashOfBlood) {
    EnterZone(Zone("Animal"));
    const auto& animal = *Object(Zone("Animal")).GetComponent<engine::Animator>();
    EXPECT_TRUE(animal.GetBool("Attack"));
    EXPECT_FALSE(animal.GetBool("Idle"));
    EXPECT_FALSE(Active("Player") || Active("PlayerControls"));
    EXPECT_TRUE(Object(Zone("AnimalCam")).GetComponent<engine::Camera>()->enabled());
    EXPECT_TRUE(Active("BloodImg"));
    Seconds(0.5f);
    EXPECT_FALSE(Active("BloodImg")) << "hidden again 0.5 s later";
    // With the half second above this makes 9.9 s, and the next step 10.1 s, which pins the
    // failure to ten seconds after the attack.
    Seconds(9.4f);
    EXPECT_FALSE(Active("LevelFailedPanel"));
    Seconds(0.2f);
    EXPECT_TRUE(Active("LevelFailedPanel"));
    EXPECT_EQ(Count("GamePlay:LevelFailed:Level_5"), 1);
}

// Once the level has its outcome (here the end point), a hazard's contact is ignored whole.
TEST_F(HazardsTest, HazardsLeaveAFinishedLevelAlone) {
    Handler().ActiveEndPoint();
    EnterZone("EndPoint");
    for (const char* hazard : {"Animal", "EnemyHit", "Fire"}) {
        EnterZone(Zone(hazard));
        LeaveZones();
    }
    EXPECT_FALSE(Object(Zone("Animal")).GetComponent<engine::Animator>()->GetBool("Attack"));
    EXPECT_FALSE(Active("BloodImg") || Active(Zone("DownCam")));
    EXPECT_TRUE(Active(Zone("Fire")));
    for (const char* cause : {"the animal", "the enemy's hit", "fire"})
        EXPECT_EQ(log.Count("Level already ended: " + std::string(cause) + " ignored"), 1) << cause;
    // Outlasts both the 3 s of the enemy's hit and the 10 s of the animal, so a failure scheduled
    // by either would show its panel by now.
    Seconds(12.0f);
    EXPECT_FALSE(Active("LevelFailedPanel"));
    EXPECT_TRUE(Active("ContinueBtn"));
}

TEST_F(HazardsTest, AnythingElseInTheAnimalsVolumeCalmsIt) {
    auto& animal = *Object(Zone("Animal")).GetComponent<engine::Animator>();
    // Starts the animal attacking, since a calm one could meet the checks below without any
    // contact.
    animal.SetBool("Attack", true);
    animal.SetBool("Idle", false);
    EnterZone(Zone("HammerPickup"));  // the hammer in hand: a moving body that is not the player
    LeaveZones();
    engine::GameObject& hammer = Object("Player/PlayerCam/Hand/Hammer");
    // Off the hand the hammer no longer follows the player, so it can be put into the animal's
    // volume alone.
    hammer.transform().SetParent(nullptr);
    hammer.transform().SetPosition(Object(Zone("Animal")).transform().position() + glm::vec3(0, 1, 0));
    Frames(3);
    EXPECT_FALSE(animal.GetBool("Attack"));
    EXPECT_TRUE(animal.GetBool("Idle"));
    EXPECT_TRUE(Active("Player")) << "no attack";
}

TEST_F(HazardsTest, TheNursesRayOpensADoorWithinTwoUnits) {
    for (const float distance : {1.9f, 2.1f}) {
        Play(1, 5);
        engine::GameObject& nurse = Object(Zone("NurseFigure"));
        const engine::Transform& door = Object(Zone("NurseDoor")).transform();
        // The door's face is 0.05 in front of its centre.
        nurse.transform().SetPosition({door.position().x, 1.0f, door.position().z - 0.05f - distance});
        Frames(30);
        // Half a second need not finish the swing, so more than one degree of turn counts as
        // opened. At 1.9 the figure stands 1.95 from the door's centre and the door turns; at 2.1
        // it stands 2.15 away and the door stays shut.
        EXPECT_EQ(door.localEulerAngles().y > 1.0f, distance < 2.0f) << distance;
    }
}

TEST_F(HazardsTest, MoversKeepTheirPaceTowardsTheirTarget) {
    engine::Transform& car = Object(Zone("Car")).transform();
    engine::Transform& zebra = Object(Zone("Zebra")).transform();
    const glm::vec3 carStart = car.position();
    const glm::vec3 zebraStart = zebra.position();
    Frames(30);  // 0.5 s at speeds 4 and 1.5
    // 4 x 0.5 gives 2 units and 1.5 x 0.5 gives 0.75. The tolerances are smaller than one frame's
    // travel (4 / 60 = 0.067 and 1.5 / 60 = 0.025), so a frame too many or too few fails.
    EXPECT_NEAR(glm::length(car.position() - carStart), 2.0f, 0.05f);
    EXPECT_NEAR(glm::length(zebra.position() - zebraStart), 0.75f, 0.01f);
    engine.time().timeScale = 0.0f;
    const glm::vec3 paused = car.position();
    Frames(30);
    EXPECT_EQ(car.position(), paused) << "movers stand still while paused";
    engine.time().timeScale = 1.0f;

    Object(Zone("Car")).GetComponent<CarMovement>()->speed = 0.0f;
    const glm::vec3 stopped = car.position();
    Frames(30);
    EXPECT_EQ(car.position(), stopped);
}

TEST_F(HazardsTest, TheVehicleIsPushedByAnAnimalAndEndsAtItsStopMarker) {
    // From z -6 (2 s after the load) at 4 units a second: it meets the animal after 2 s and its stop marker after 3.6
    // s.
    const auto& body = *Object(Zone("Car")).GetComponent<engine::Rigidbody>();
    // The checks fall at 1.5, 3.0 and 4.5 s, on either side of the meeting and of the stop, with
    // at least half a second to spare each time.
    Seconds(1.5f);
    EXPECT_EQ(body.velocity().y, 0.0f);
    Seconds(1.5f);
    EXPECT_GT(body.velocity().y, 0.0f) << "the explosion lifts it from below its centre";
    EXPECT_TRUE(Object(Zone("Car")).GetComponent<CarMovement>()->enabled()) << "and leaves it driving";
    Seconds(1.5f);
    EXPECT_FALSE(Active(Zone("Car")));
    EXPECT_TRUE(Active(Zone("Witch")) && Active(Zone("Camera2")));
}

}  // namespace
}  // namespace game::testing
