/*
 * Throws the hammer in a running level and checks its flight, the flags of the throw button and
 * the door it opens. The fixture first picks the hammer up through its zone, since a throw needs
 * it in the hand. Pressing ThrowBtn then frees the object and gives it its impulses, which show in
 * the rigidbody's velocity only after a physics step, so the tests run two frames before reading
 * it. Directions are measured against the player's camera.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/level/LevelTestSupport.h"

namespace game::testing {
namespace {

// The hand-held hammer is the thrown object (throwForce 6, throwUpwardForce 2, mass 1).
class ThrowTest : public LevelTest {
protected:
    ThrowTest() {
        Play(1, 5);
        Frames(2 * 60);
        EnterZone(Zone("HammerPickup"));
        LeaveZones();
    }
    std::string Zone(const std::string& name) { return "Levels/TestLevel1/" + name; }
    engine::GameObject& Thrown() { return Object("throw"); }
    glm::vec3 Velocity() { return Thrown().GetComponent<engine::Rigidbody>()->velocity(); }
    glm::vec3 Forward() { return Object("PlayerCam").transform().forward(); }
};

TEST_F(ThrowTest, WithNothingAheadTheHammerFliesAlongTheViewWithTwiceTheThrowForce) {
    Press("ThrowBtn");
    EXPECT_FALSE(Active("ThrowBtn"));
    EXPECT_TRUE(UI().throwing);
    EXPECT_EQ(prefs().GetInt("Throw"), 1);
    EXPECT_EQ(log.Count("object to throw Hammer (GameObject)"), 1);
    // Freed from the hand, it no longer follows the camera's movement.
    EXPECT_EQ(Thrown().transform().parent(), nullptr);
    Frames(2);  // one physics step
    const glm::vec3 v = Velocity();
    EXPECT_NEAR(glm::dot(v, Forward()), 12.0f, 0.3f) << "two impulses of 6, the upward parts cancel";
    // Taking away the part along the view leaves the sideways part, which the dot product above
    // would not reveal.
    EXPECT_NEAR(glm::length(v - glm::dot(v, Forward()) * Forward()), 0.0f, 0.3f) << "only gravity's bit off the line";
    // With the two frames above this makes 62, just past the cooldown's 60.
    Frames(60);
    EXPECT_TRUE(UI().readyToThrow) << "after the 1 s cooldown";
    EXPECT_TRUE(UI().throwing) << "for the rest of the level";
}

TEST_F(ThrowTest, AHitWithinOneUnitAimsFromThePointHitTowardsTheAttackPoint) {
    engine::GameObject& wall = *engine.activeScene().CreateObject("Wall");
    wall.SetActive(false);  // takes its size before it enters the physics world
    wall.AddComponent<engine::BoxCollider>()->size = {4, 4, 0.1f};
    const engine::Transform& view = Object("PlayerCam").transform();
    wall.transform().SetPosition(view.position() + view.forward() * 0.8f);
    // Turned with the view, the wall meets it squarely, so the near face lies half its 0.1
    // thickness before the centre: 0.8 - 0.05 = 0.75.
    wall.transform().SetRotation(view.rotation());
    wall.SetActive(true);
    Frames(2);
    Press("ThrowBtn");
    const glm::vec3 hit = view.position() + view.forward() * 0.75f;  // the wall's near face
    const glm::vec3 aim = glm::normalize(Object("AttackPoint").transform().position() - hit);
    Frames(2);
    const glm::vec3 v = Velocity();
    // Only the direction counts here; 0.95 allows about 18 degrees off the line.
    EXPECT_GT(glm::dot(glm::normalize(v), aim), 0.95f);
}

TEST_F(ThrowTest, AnImpactDoorOpensToTheThrownHammerOnlyAfterAThrow) {
    engine::Transform& door = Object(Zone("ImpactDoor")).transform();
    engine::GameObject& hammer = Object("Player/PlayerCam/Hand/Hammer");
    const glm::vec3 inHand = hammer.transform().position();
    hammer.transform().SetPosition(door.position() + glm::vec3(0, 1, 0));  // "break" meets it before any throw
    Frames(3);
    hammer.transform().SetPosition(inHand);
    // Time for a door that had wrongly begun to open to show it.
    Frames(30);
    EXPECT_NEAR(door.localEulerAngles().y, 0.0f, 0.01f);

    Press("ThrowBtn");
    // Put at the door by hand, so the result doesn't depend on the flight.
    Thrown().transform().SetPosition(door.position() + glm::vec3(0, 1, 0));
    Frames(3);
    // The door swings over time; two seconds let it reach its full 90 degrees.
    Frames(120);
    EXPECT_NEAR(door.localEulerAngles().y, 90.0f, 0.1f);
}

}  // namespace
}  // namespace game::testing
