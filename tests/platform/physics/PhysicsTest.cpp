// Physics seen from game code: trigger and collision reports, rays, rigid bodies, time.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectQueries.h"
#include "platform/geometry/Shape.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/core/EngineTestSupport.h"
#include "tests/platform/physics/ContactJournal.h"
#include "tests/support/NamedObject.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class PhysicsTest : public EngineTest {
protected:
    // The journal is one list shared by every ContactJournal in the process, so lines left by an
    // earlier test would otherwise be counted in this one.
    PhysicsTest() { ContactJournal::Lines().clear(); }

    GameObject& Object(std::string_view name) { return testsupport::NamedObject(engine, name); }
    // Returns a copy, so a journal held in a local stays as it was while later frames add lines.
    static Lines Journal() { return ContactJournal::Lines(); }
};

// A trigger volume at the origin and a kinematic ball the test moves by its transform.
constexpr const char* kVolumeAndBall = R"({ "objects": [
    { "name": "Volume", "components": [ { "type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true },
                                        { "type": "ContactJournal" } ] },
    { "name": "Ball", "transform": { "position": [0, 0, -5] },
      "components": [ { "type": "SphereCollider", "radius": 0.25 },
                      { "type": "Rigidbody", "isKinematic": true }, { "type": "ContactJournal" } ] } ] })";

// The volume spans -1 to 1 on each axis and the ball's radius is 0.25, so of the three places z =
// -5, 0 and 5 only the middle one overlaps. The journal is compared as a whole each time, which
// checks the order within a pair and also that staying inside for three frames adds nothing.
TEST_F(PhysicsTest, EnterAndExitReachBothObjectsTriggerFirstOnceEach) {
    Load(kVolumeAndBall);
    Frames(3);
    // Frames run while the two are still apart, so the lines that follow can be put down to the
    // move and not to the load.
    EXPECT_TRUE(Journal().empty());
    Object("Ball").transform().localPosition = {0, 0, 0};
    Frames(3);
    EXPECT_EQ(Journal(), (Lines{"Volume>enter:Ball", "Ball>enter:Volume"}));
    Object("Ball").transform().localPosition = {0, 0, 5};
    Frames(3);
    EXPECT_EQ(Journal(), (Lines{"Volume>enter:Ball", "Ball>enter:Volume", "Volume>exit:Ball", "Ball>exit:Volume"}));
}

// However an occupant leaves (destroyed, deactivated, collider disabled), the volume hears of it
// once, and an empty volume can be entered again.
TEST_F(PhysicsTest, OccupantThatGoesAwayLeavesTheVolume) {
    // Each way ends the overlap from the ball's side without moving it; the volume itself is left
    // alone.
    const std::vector<std::pair<std::string, std::function<void(GameObject&)>>> ways = {
        {"destroyed", [](GameObject& ball) { Destroy(ball); }},
        {"deactivated", [](GameObject& ball) { ball.SetActive(false); }},
        {"collider disabled", [](GameObject& ball) { ball.GetComponent<Collider>()->SetEnabled(false); }},
    };
    for (const auto& [how, leave] : ways) {
        SCOPED_TRACE(how);
        // All the rounds share one fixture, so its constructor clears the journal for the first
        // round only.
        ContactJournal::Lines().clear();
        Load(kVolumeAndBall);
        Object("Ball").transform().localPosition = {0, 0, 0};
        Frames(2);
        // Both enter lines must be there before the ball leaves, because the check of journal[2]
        // below counts on them filling places 0 and 1.
        ASSERT_EQ(Journal().size(), 2u);
        leave(Object("Ball"));
        // More frames than the leave needs, so that an exit repeated in a later step would show up
        // in the count.
        Frames(5);
        const Lines journal = Journal();
        // Fatal on failure because the index below relies on it: two enter lines and one exit make
        // at least three entries. Only the volume's line is pinned down; whether the ball hears of
        // its own exit is left open, but it may not come before the volume's.
        ASSERT_EQ(std::count(journal.begin(), journal.end(), "Volume>exit:Ball"), 1);
        EXPECT_EQ(journal[2], "Volume>exit:Ball");
    }
}

// Game code acting on a report (the fire volume switches itself off) changes the world between
// steps, never under Bullet: the leave follows in the next step.
TEST_F(PhysicsTest, ReportsMayDeactivateWhatTheyTouch) {
    // Neither object has a transform, so both start at the origin and overlap from the first step.
    // The player's journal deactivates Fire from inside its enter report.
    Load(R"({ "objects": [
        { "name": "Fire", "components": [ { "type": "BoxCollider", "isTrigger": true }, { "type": "ContactJournal" } ] },
        { "name": "Player", "components": [ { "type": "CharacterBody" },
                                            { "type": "ContactJournal", "deactivateOtherOnEnter": true } ] } ] })");
    Frames(5);
    // The player still hears the exit although it caused it. Fire has no exit line, since it is
    // already inactive when the leave is found.
    EXPECT_EQ(Journal(), (Lines{"Fire>enter:Player", "Player>enter:Fire", "Player>exit:Fire"}));
    EXPECT_FALSE(Object("Fire").activeSelf());
}

// A volume switched on around a body standing still in it (the pickup a safe gives up at the
// player's feet) reports the entry, as if the body had walked in; switched off, the exit.
TEST_F(PhysicsTest, AVolumeSwitchedOnAroundABodyReportsItsEntry) {
    // The flag lets the same function switch the volume both ways, so one sequence of on, off and
    // on serves both cases.
    const std::vector<std::pair<std::string, std::function<void(GameObject&, bool)>>> ways = {
        {"shown", [](GameObject& volume, bool on) { volume.SetActive(on); }},
        {"collider enabled", [](GameObject& volume, bool on) { volume.GetComponent<Collider>()->SetEnabled(on); }},
    };
    for (const auto& [how, turn] : ways) {
        SCOPED_TRACE(how);
        ContactJournal::Lines().clear();
        Load(R"({ "objects": [
            { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [40, 0, 40] } ] },
            { "name": "Zone", "transform": { "position": [0, 1, 0] },
              "components": [ { "type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true } ] },
            { "name": "Player", "components": [ { "type": "CharacterBody" }, { "type": "ContactJournal" } ] } ] })");
        // Switched off before the first frame, so the body comes to rest without having met the
        // zone. The zone reaches from y = 0 to 2 and from -1 to 1 sideways, which puts the
        // player's feet at the origin inside it.
        turn(Object("Zone"), false);
        Frames(60);  // the body settles on the floor and stands still
        ContactJournal::Lines().clear();
        // Nothing moves the body from here on, so a report can come only from the switching. A
        // check that looked just at moving bodies would miss it.
        turn(Object("Zone"), true);
        Frames(3);
        EXPECT_EQ(Journal(), (Lines{"Player>enter:Zone"}));
        turn(Object("Zone"), false);
        Frames(3);
        turn(Object("Zone"), true);
        Frames(3);
        // The second entry shows that switching off also ends the remembered overlap; if it were
        // kept, the zone would seem occupied already and the last enter line would be missing.
        // Zone carries no journal, so the player's lines are the only ones.
        EXPECT_EQ(Journal(), (Lines{"Player>enter:Zone", "Player>exit:Zone", "Player>enter:Zone"}));
    }
}

// All three boxes overlap at the origin, but none has a Rigidbody or a CharacterBody. Neither the
// pair of triggers nor a trigger with the solid wall may be reported, or level geometry that
// overlaps would fill the journal at load.
TEST_F(PhysicsTest, TwoStaticVolumesDoNotReportEachOther) {
    Load(R"({ "objects": [
        { "name": "A", "components": [ { "type": "BoxCollider", "isTrigger": true }, { "type": "ContactJournal" } ] },
        { "name": "B", "components": [ { "type": "BoxCollider", "isTrigger": true }, { "type": "ContactJournal" } ] },
        { "name": "Wall", "components": [ { "type": "BoxCollider" }, { "type": "ContactJournal" } ] } ] })");
    Frames(5);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(PhysicsTest, FallingBodyHitsTheFloorOnceAndRestsOnIt) {
    Load(R"({ "objects": [
        { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [10, 0, 10] },
                                           { "type": "ContactJournal" } ] },
        { "name": "Crate", "transform": { "position": [0, 2, 0] },
          "components": [ { "type": "BoxCollider", "size": [0.5, 0.5, 0.5] }, { "type": "Rigidbody" },
                          { "type": "ContactJournal" } ] } ] })");
    Frames(120);
    // The crate stays in contact for the rest of the run, so this also checks that a lasting
    // contact is not reported again step after step.
    EXPECT_EQ(Journal(), (Lines{"Floor>hit:Crate", "Crate>hit:Floor"}));
    // The box is 0.5 high and its position is its centre, so at rest on the floor at y = 0 it sits
    // at 0.25. The tolerance leaves room for the solver's small gap or overlap.
    EXPECT_NEAR(Object("Crate").transform().position().y, 0.25f, 0.03f);
}

// A ray of length 2 reaches a door 1.9 away and not one 2.1 away; it meets triggers too, but not
// a volume it starts inside.
TEST_F(PhysicsTest, RayReachesOnlyWithinItsLengthAndMeetsTriggers) {
    // The distance is measured to the near face of the door, not to its centre.
    struct Case {
        float distance;
        bool trigger;
        bool hits;
    };
    for (const Case c : {Case{1.9f, false, true}, Case{2.1f, false, false}, Case{1.9f, true, true}}) {
        SCOPED_TRACE(c.distance);
        // The door is 0.1 thick, so its centre lies half of that behind the near face: for 1.9 the
        // centre is at 1.95 and the faces are at 1.9 and 2.0.
        const std::string z = std::to_string(c.distance + 0.05f);
        // The Nurse sphere of radius 0.4 surrounds the start of the ray. If it counted as a hit,
        // the 2.1 case would report one and the others would name the wrong object.
        Load(R"({ "objects": [
            { "name": "Nurse", "components": [ { "type": "SphereCollider", "radius": 0.4, "isTrigger": true } ] },
            { "name": "Door", "transform": { "position": [0, 0, )" +
             z + R"(] },
              "components": [ { "type": "BoxCollider", "size": [1, 2, 0.1], "isTrigger": )" +
             (c.trigger ? "true" : "false") + R"( } ] } ] })");
        Frames(1);
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(engine, {0, 0, 0}, {0, 0, 1}, 2.0f, hit), c.hits);
        // A miss has no hit details to check.
        if (!c.hits) continue;
        EXPECT_EQ(hit.gameObject, &Object("Door"));
        // The ray starts at the origin and runs along z with a direction of length 1, so the
        // distance and the z of the hit point are the same number.
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    }
}

TEST_F(PhysicsTest, TwoImpulsesInOneFrameActInTheSameStep) {
    Load(R"({ "objects": [ { "name": "Hammer", "components": [
        { "type": "SphereCollider", "radius": 0.1 }, { "type": "Rigidbody", "mass": 2, "useGravity": false } ] } ] })");
    Frames(1);
    auto* body = Object("Hammer").GetComponent<Rigidbody>();
    body->AddForce({0, 0, 4}, ForceMode::Impulse);
    body->AddForce({0, 2, 0}, ForceMode::Impulse);
    // An impulse changes velocity by impulse divided by mass: 4 / 2 = 2 along z and 2 / 2 = 1
    // along y. The sum can be read at once, before any step has run, and the second impulse adds
    // to the first instead of replacing it.
    EXPECT_EQ(body->velocity(), glm::vec3(0, 1, 2));
    // One frame as long as a fixed step. With steps of 1/50 s the body moves 2 * 0.02 = 0.04 m
    // along z and 0.02 m along y, both within the same step.
    engine.Step(Time::fixedDeltaTime);
    EXPECT_NEAR(Object("Hammer").transform().position().z, 2.0f * Time::fixedDeltaTime, 1e-4f);
    EXPECT_NEAR(Object("Hammer").transform().position().y, 1.0f * Time::fixedDeltaTime, 1e-4f);
}

TEST_F(PhysicsTest, ExplosionPushesAwayAndFallsOffToNothingAtItsRadius) {
    Load(R"({ "objects": [
        { "name": "Near", "transform": { "position": [1, 0, 0] },
          "components": [ { "type": "SphereCollider", "radius": 0.1 }, { "type": "Rigidbody", "useGravity": false } ] },
        { "name": "Far", "transform": { "position": [6, 0, 0] },
          "components": [ { "type": "SphereCollider", "radius": 0.1 }, { "type": "Rigidbody", "useGravity": false } ] } ] })");
    // Far is 6 m from the centre, outside the radius of 5. Near is 1 m away, and that distance is
    // taken to the middle of the body: measured to its surface, 0.9 m, the result would be 8.2 and
    // not 8.
    Frames(1);
    for (const char* name : {"Near", "Far"})
        Object(name).GetComponent<Rigidbody>()->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, 1.0f, ForceMode::Impulse);
    const glm::vec3 nearV = Object("Near").GetComponent<Rigidbody>()->velocity();
    // 1 m of 5: four fifths of the strength, along the line from 1 m below the centre.
    EXPECT_NEAR(glm::length(nearV), 8.0f, 1e-3f);
    // Seen from (0, -1, 0), the body at (1, 0, 0) lies in the direction (1, 1, 0), so the speed of
    // 8 splits evenly into about 5.66 sideways and 5.66 up. The lowered centre changes the
    // direction but not the falloff.
    EXPECT_NEAR(nearV.x, nearV.y, 1e-3f);
    EXPECT_EQ(Object("Far").GetComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
}

// 10 m/s at 15 frames a second carries a body 0.67 m a frame, far more than the wall is thick.
TEST_F(PhysicsTest, FastBodiesDoNotPassThroughAThinWall) {
    // The near face of the wall is at z = 2.95. Ball and player start at different x, so each
    // meets the wall without running into the other.
    Load(R"({ "objects": [
        { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [40, 0, 40] } ] },
        { "name": "Wall", "transform": { "position": [0, 1, 3] },
          "components": [ { "type": "Shape", "size": [10, 2, 0.1] } ] },
        { "name": "Ball", "transform": { "position": [2, 0.6, 0] },
          "components": [ { "type": "SphereCollider", "radius": 0.1 }, { "type": "Rigidbody", "useGravity": false } ] },
        { "name": "Player", "components": [ { "type": "CharacterBody" } ] } ] })");
    Frames(2, 1.0f / 15.0f);
    Object("Ball").GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    auto* player = Object("Player").GetComponent<CharacterBody>();
    // Thirty frames of 1/15 s are two seconds, enough for 20 m at this speed; a body that slipped
    // through would end up well beyond the wall.
    for (int frame = 0; frame < 30; ++frame) {
        player->SetMoveVelocity({0, 0, 10});
        engine.Step(1.0f / 15.0f);
    }
    EXPECT_LT(Object("Ball").transform().position().z, 3.0f);
    EXPECT_LT(Object("Player").transform().position().z, 3.0f - 0.3f);
    // The lower bound shows that the player did travel up to the wall. Without it, a character
    // that never moved would pass the check above.
    EXPECT_GT(Object("Player").transform().position().z, 2.0f);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesBodiesAndCharacterAndReportsNothing) {
    Load(R"({ "objects": [
        { "name": "Volume", "transform": { "position": [0, 1, 1] },
          "components": [ { "type": "BoxCollider", "isTrigger": true }, { "type": "ContactJournal" } ] },
        { "name": "Crate", "transform": { "position": [3, 5, 0] },
          "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody" } ] },
        { "name": "Player", "components": [ { "type": "CharacterBody" } ] } ] })");
    // Set before the first frame, so not even one step runs in which the crate could begin to
    // fall.
    engine.time().timeScale = 0.0f;
    // The volume lies straight ahead at z = 1. If time ran, this walk would lead into it and add
    // lines to the journal.
    Object("Player").GetComponent<CharacterBody>()->SetMoveVelocity({0, 0, 1.6f});
    Frames(120);
    // Compared exactly, without a tolerance: a frozen body must not move at all.
    EXPECT_EQ(Object("Crate").transform().position(), glm::vec3(3, 5, 0));
    EXPECT_EQ(Object("Player").transform().position(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(Journal().empty());
}

// Frames of 1/60 s and steps of 1/50 s do not line up: the pose to draw follows game time smoothly
// although the transform moves in steps.
TEST_F(PhysicsTest, DrawnPoseMovesSmoothlyBetweenSteps) {
    Load(R"({ "objects": [
        { "name": "Ball", "components": [ { "type": "SphereCollider", "radius": 0.1 },
                                          { "type": "Rigidbody", "useGravity": false } ] },
        { "name": "Player", "transform": { "position": [5, 0, 0] }, "components": [ { "type": "CharacterBody" } ] } ] })");
    Frames(30);
    Object("Ball").GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    auto* player = Object("Player").GetComponent<CharacterBody>();
    player->SetMoveVelocity({0, 0, 1});
    // These frames carry both bodies past the change from rest to motion, so the measuring below
    // starts with steady movement.
    Frames(3);
    auto* ball = Object("Ball").GetComponent<Rigidbody>();
    // Every frame the drawn poses advance by one frame's worth (1/60 m), never by 0 or a whole step.
    float ballBefore = ball->RenderPosition().x;
    float playerBefore = player->RenderPosition().z;
    // Twelve frames last 0.2 s and hold just ten steps of 0.02 s, so in some of them no step runs
    // and the transform stands still. The drawn pose must advance by 0.0167 m in those frames too.
    for (int frame = 0; frame < 12; ++frame) {
        engine.Step(1.0f / 60.0f);
        EXPECT_NEAR(ball->RenderPosition().x - ballBefore, 1.0f / 60.0f, 1e-4f);
        EXPECT_NEAR(player->RenderPosition().z - playerBefore, 1.0f / 60.0f, 1e-4f);
        ballBefore = ball->RenderPosition().x;
        playerBefore = player->RenderPosition().z;
    }
}

TEST_F(PhysicsTest, LongFrameRunsAtMostTheCappedNumberOfSteps) {
    Load(R"({ "objects": [ { "name": "Ball", "components": [
        { "type": "SphereCollider", "radius": 0.1 }, { "type": "Rigidbody", "useGravity": false } ] } ] })");
    Frames(1);
    Object("Ball").GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    // One second would hold 50 steps of 1/50 s. At 1 m/s the distance covered counts the steps
    // that ran, and it must match the cap, not the full metre.
    engine.Step(1.0f);
    EXPECT_NEAR(Object("Ball").transform().position().x, Time::maximumFixedSteps * Time::fixedDeltaTime, 1e-4f);
}

TEST_F(PhysicsTest, BadShapeValuesFailTheLoadNamingTheField) {
    struct Case {
        const char* component;
        const char* expected;
    };
    // One bad value in each case: an unknown kind, a size with a single zero side, and a negative
    // radius.
    for (const Case c : {Case{R"({ "type": "Shape", "kind": "cone" })", "kind: expected one of box, plane"},
                         Case{R"({ "type": "BoxCollider", "size": [1, 0, 1] })", "size: expected a size above 0"},
                         Case{R"({ "type": "SphereCollider", "radius": -1 })", "radius: expected a length above 0"}}) {
        const Result<> loaded = engine.LoadSceneFromText(
            "Bad", std::string(R"({ "objects": [ { "name": "W", "components": [ )") + c.component + "] } ] }");
        EXPECT_FALSE(loaded);
        const std::string& error = loaded.error();
        // Only the field and what was expected there are compared, so the message may say more
        // around them.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine::testing
