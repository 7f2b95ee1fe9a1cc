// The pursuit drawn: a pursuer's figure walks its round, runs when it chases, looks round when it
// searches, and turns its head to the player.
#include <gtest/gtest.h>

#include "game/level/Pursuer.h"
#include "platform/anim/Figure.h"
#include "platform/physics/CharacterBody.h"
#include "tests/platform/physics/WorldTestSupport.h"

namespace engine::testing {
namespace {

// PointA and PointB lie 8 m apart along z = -3, so at walkSpeed 1.0 the figure is still on its
// first leg when the patrol is checked. It carries both a Figure and a Pursuer; the tests read the
// state from one and the clip from the other.
const std::string kRound = PlayerOnFloor(R"(,
    { "name": "PointA", "transform": { "position": [-4, 0, -3] } },
    { "name": "PointB", "transform": { "position": [4, 0, -3] } },
    { "name": "Nurse", "components": [ { "type": "NavAgent" }, { "type": "Figure", "look": "nurse" },
        { "type": "PursuerFigure", "lookRadius": 3 },
        { "type": "Pursuer", "patrolPoints": ["PointA", "PointB"], "sightRadius": 8, "viewAngle": 100,
          "walkSpeed": 1.0, "chaseSpeed": 2.6, "loseAfter": 1, "searchTime": 3 } ] })");

class PursuerFigureTest : public WorldTest {
protected:
    PursuerFigureTest() { Load(kRound); }
    Figure& figure() { return On<Figure>("Nurse"); }
};

TEST_F(PursuerFigureTest, WalksItsRoundRunsWhenItChasesAndLooksRoundWhenItSearches) {
    // At z = -20 the player is 17 m from the patrol line, beyond both sightRadius 8 and lookRadius
    // 3.
    On<CharacterBody>("Player").Teleport({0, 0, -20});
    Seconds(1.5f);
    EXPECT_EQ(On<Pursuer>("Nurse").state(), Pursuer::State::Patrol);
    EXPECT_EQ(figure().current().clip, FigureClip::Walk);
    EXPECT_FLOAT_EQ(figure().lookWeight(), 0.0f) << "nobody near to look at";

    const glm::vec3 nurse = Object("Nurse").transform().position();
    // Placed from where the patrol has brought the figure by now, 5 m along its own forward:
    // inside the radius of 8 and on the axis of the view cone.
    On<CharacterBody>("Player").Teleport(nurse + Object("Nurse").transform().forward() * 5.0f);
    Seconds(1.0f);
    ASSERT_EQ(On<Pursuer>("Nurse").state(), Pursuer::State::Chase);
    EXPECT_EQ(figure().current().clip, FigureClip::Chase);
    EXPECT_GT(figure().lookWeight(), 0.9f) << "the head turns to the one it chases";

    Object("Player").SetActive(false);
    // 2.5 s outlasts loseAfter (1 s) but ends before loseAfter and searchTime together (4 s), so
    // the search is still on.
    Seconds(2.5f);
    ASSERT_EQ(On<Pursuer>("Nurse").state(), Pursuer::State::Search);
    bool looked = false;  // it looks about where it lost the player, then at places nearby
    // Polled frame by frame, because the figure also walks between places while it searches.
    for (int frame = 0; frame < 180 && !looked; ++frame) {
        Frames(1);
        looked = On<Pursuer>("Nurse").lookingAbout() && figure().current().clip == FigureClip::Look;
    }
    EXPECT_TRUE(looked) << "stands looking round while it searches";
}

}  // namespace
}  // namespace engine::testing
