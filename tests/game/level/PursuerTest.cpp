// A pursuing figure sees, chases, loses and searches by the real physics and navigation.
#include <gtest/gtest.h>

#include "game/level/Noises.h"
#include "game/level/Pursuer.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectQueries.h"
#include "platform/physics/CharacterBody.h"
#include "tests/platform/physics/WorldTestSupport.h"

namespace engine::testing {
namespace {

// The figure stands at the origin facing +Z; a wall at z = 6 spans x -6..2.
const std::string kWard = PlayerOnFloor(R"(,
    { "name": "Wall", "transform": { "position": [-2, 1.5, 6] }, "components": [ { "type": "Shape", "size": [8, 3, 0.2] } ] },
    { "name": "PointA", "transform": { "position": [-3, 0, -3] } },
    { "name": "PointB", "transform": { "position": [3, 0, -3] } },
    { "name": "Nurse", "components": [ { "type": "NavAgent" },
        { "type": "Pursuer", "patrolPoints": ["PointA", "PointB"], "sightRadius": 8, "viewAngle": 100,
          "loseAfter": 2, "searchTime": 2 } ] })");

class PursuerTest : public WorldTest {
protected:
    PursuerTest() { Load(kWard); }
    void PlacePlayer(glm::vec3 feet) {
        On<CharacterBody>("Player").Teleport(feet);
        Frames(2);
    }
    Pursuer& nurse() { return On<Pursuer>("Nurse"); }
    glm::vec3 NursePos() { return Object("Nurse").transform().position(); }
    // The nearest the figure comes to `place` within the next `seconds`.
    float ClosestApproach(glm::vec3 place, float seconds) {
        float closest = glm::length(NursePos() - place);
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Frames(1);
            closest = std::min(closest, glm::length(NursePos() - place));
        }
        return closest;
    }
};

TEST_F(PursuerTest, SeesOnlyWithinRadiusAndConeAndChases) {
    struct Case {
        glm::vec3 player;
        bool seen;
    };
    for (const Case c : {Case{{0, 0, 5}, true}, Case{{0, 0, 9}, false}, Case{{6, 0, 1}, false}, Case{{0, 0, -4}, false},
                         Case{{-3, 0, 7}, false},      // behind the wall
                         Case{{3, 0, 6.5f}, true}}) {  // past the wall's end, round its corner
        SCOPED_TRACE(c.player.z + c.player.x * 100);
        Object("Nurse").transform().localPosition = {0, 0, 0};
        Object("Nurse").transform().localRotation = EulerDegrees({0, 0, 0});
        PlacePlayer(c.player);
        EXPECT_EQ(nurse().CanSeeTarget(), c.seen);
    }
    PlacePlayer({0, 0, 5});
    Frames(1);
    EXPECT_EQ(nurse().state(), Pursuer::State::Chase);
    const float before = glm::length(NursePos() - glm::vec3(0, 0, 5));
    Seconds(1.0f);
    EXPECT_LT(glm::length(NursePos() - glm::vec3(0, 0, 5)), before - 1.0f);
}

// A level can show its figures before its player (the second mode's levels bring the player up a
// second after the rooms): the figure still finds the player when they appear.
TEST_F(PursuerTest, SeesAPlayerWhoWasHiddenWhenItStarted) {
    Object("Player").SetActive(false);
    Frames(2);
    Object("Player").SetActive(true);
    PlacePlayer({0, 0, 5});
    EXPECT_TRUE(nurse().CanSeeTarget());
}

// The figure holds the player weakly: once the player is gone it sees nobody, and the level played
// again (a retry or the next level loads the scene afresh) has its new figure find the new player.
TEST_F(PursuerTest, ForgetsADestroyedPlayerAndAReloadedLevelFindsTheNewOne) {
    PlacePlayer({0, 0, 5});
    ASSERT_TRUE(nurse().CanSeeTarget());
    Destroy(Object("Player"));
    Frames(2);
    EXPECT_FALSE(nurse().CanSeeTarget());
    Load(kWard);
    PlacePlayer({0, 0, 5});
    EXPECT_TRUE(nurse().CanSeeTarget());
}

// Seen, then gone behind the wall: the figure goes to where it last saw the player, gives up
// after `loseAfter`, searches there and patrols again.
TEST_F(PursuerTest, LosesThePlayerBehindAWallAndSearchesTheLastSeenPlace) {
    PlacePlayer({0, 0, 4});
    Frames(1);
    ASSERT_EQ(nurse().state(), Pursuer::State::Chase);
    PlacePlayer({-3, 0, 9});  // behind the wall
    EXPECT_FALSE(nurse().CanSeeTarget());
    Seconds(1.0f);
    EXPECT_EQ(nurse().state(), Pursuer::State::Chase);
    Seconds(1.5f);
    EXPECT_EQ(nurse().state(), Pursuer::State::Search);
    EXPECT_NEAR(nurse().lastSeen().z, 4.0f, 0.1f);
    EXPECT_LT(ClosestApproach({0, 0, 4}, 2.0f), 0.5f);
    Seconds(2.5f);
    EXPECT_EQ(nurse().state(), Pursuer::State::Patrol);
}

// Steps carry by gait (walking 3 m, running 10 m, standing nothing); a wall between cuts a sound to
// 0.35 of its reach. The figure stands at the origin, the wall at z = 6 spans x -6..2.
TEST_F(PursuerTest, HearsStepsByGaitAndLessThroughAWall) {
    struct Case {
        const char* what;
        glm::vec3 player;
        float speed;
        bool heard;
    };
    const Case cases[] = {
        {"walking 2.5 m behind", {0, 0, -2.5f}, 1.6f, true},
        {"walking 3.5 m behind", {0, 0, -3.5f}, 1.6f, false},
        {"standing 1 m behind", {0, 0, -1.0f}, 0.0f, false},
        {"running 9 m behind", {0, 0, -9.0f}, 3.2f, true},
        {"running 8 m off behind the wall", {-3, 0, 7.5f}, 3.2f, false},
        {"running 6.5 m off, round the wall's end", {3, 0, 5.5f}, 3.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlacePlayer(c.player);
        ControlInput& input = engine.Get<ControlInput>();
        input.SetScriptedStick({c.speed > 0.0f ? 1.0f : 0.0f, 0.0f});  // sideways, along x
        input.SetKey(ControlKey::Run, c.speed > 2.0f);
        Frames(2);
        const float noise = nurse().PlayerNoise();
        input.Reset();
        EXPECT_EQ(noise, c.speed == 0.0f ? 0.0f : c.speed > 2.0f ? Pursuer::kRunNoise : Pursuer::kWalkNoise);
        EXPECT_EQ(nurse().CanHear(On<CharacterBody>("Player").WorldCenter(), noise), c.heard);
    }
    Object("Nurse").transform().localPosition = {0, 0, 0};
    const float reach = 5.0f;
    EXPECT_TRUE(nurse().CanHear({-2, 1, 1.6f}, reach)) << "in the open";
    EXPECT_FALSE(nurse().CanHear({-1, 1, 6.5f}, reach)) << "about as far behind the wall";
    EXPECT_TRUE(nurse().CanHear({-1, 1, 6.5f}, reach * 4)) << "a louder one carries through";
}

// Heard, it goes to look; seen, it chases; lost, it searches round the place and goes back to its round.
TEST_F(PursuerTest, InvestigatesANoiseChasesWhomItSeesSearchesWhenLostThenPatrols) {
    nurse().searchTime = 10.0f;
    PlacePlayer({-3, 0, 9});  // behind the wall, still
    Seconds(0.5f);
    ASSERT_EQ(nurse().state(), Pursuer::State::Patrol);
    engine.Get<Noises>().Make({3, 1, 3}, 8.0f);
    Frames(1);
    EXPECT_EQ(nurse().state(), Pursuer::State::Investigate);
    for (int frame = 0; frame < 60 * 8 && glm::length(NursePos() - glm::vec3(3, 0, 3)) > 0.6f; ++frame) Frames(1);
    Seconds(1.0f);
    EXPECT_EQ(nurse().state(), Pursuer::State::Investigate);
    EXPECT_TRUE(nurse().lookingAbout()) << "looks about where it heard it";
    PlacePlayer(NursePos() + Object("Nurse").transform().forward() * 3.0f);
    Frames(1);
    EXPECT_EQ(nurse().state(), Pursuer::State::Chase);
    PlacePlayer({-3, 0, 9});
    Seconds(2.5f);
    EXPECT_EQ(nurse().state(), Pursuer::State::Search);
    const glm::vec3 lost = nurse().lastSeen();
    float furthest = 0.0f;
    for (int frame = 0; frame < 60 * 8 && nurse().state() == Pursuer::State::Search; ++frame) {
        Frames(1);
        furthest = std::max(furthest, glm::length(NursePos() - lost));
    }
    EXPECT_GT(furthest, 1.5f) << "it checks places round where it lost the player";
    Seconds(12.0f);
    EXPECT_EQ(nurse().state(), Pursuer::State::Patrol);
}

// A long pause at a point is spent turning the head from side to side, which turns the sight cone.
TEST_F(PursuerTest, LooksAboutDuringALongPause) {
    nurse().pauses = {4.0f, 4.0f};
    PlacePlayer({-3, 0, 9});
    bool looked = false;
    float turned = 0.0f;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Frames(1);
        if (!nurse().lookingAbout()) continue;
        looked = true;
        EXPECT_EQ(nurse().gait(), Pursuer::Gait::Still);
        const glm::vec3 f = Object("Nurse").transform().forward();
        turned = std::max(turned, std::abs(f.x));
    }
    EXPECT_TRUE(looked);
    EXPECT_GT(turned, 0.8f);
}

TEST_F(PursuerTest, StandsStillAtTimeScaleZero) {
    PlacePlayer({0, 0, 5});
    Seconds(0.5f);
    engine.time().timeScale = 0.0f;
    const glm::vec3 frozen = NursePos();
    Seconds(3.0f);
    EXPECT_EQ(NursePos(), frozen);
    EXPECT_EQ(nurse().state(), Pursuer::State::Chase);
}

TEST_F(PursuerTest, PatrolsBetweenItsPointsWhileAlone) {
    PlacePlayer({-3, 0, 9});
    EXPECT_LT(ClosestApproach({-3, 0, -3}, 6.0f), 0.5f);
    EXPECT_LT(ClosestApproach({3, 0, -3}, 9.0f), 0.5f);
    EXPECT_LT(ClosestApproach({-3, 0, -3}, 9.0f), 0.5f);
}

}  // namespace
}  // namespace engine::testing
