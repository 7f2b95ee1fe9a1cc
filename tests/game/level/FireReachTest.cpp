// Fire is the hazard of its levels: a player who walks into it burns. Every level with fire is
// tried from a floor beside its first fire that has one, walking with the real controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/controls/ControlInput.h"
#include "platform/physics/Physics.h"
#include "tests/game/level/ShippedLevelTest.h"

namespace game::testing {
namespace {

struct Level {
    int mode, level;
};

class FireReachTest : public ShippedLevelTest, public ::testing::WithParamInterface<Level> {
protected:

    std::vector<glm::vec3> Fires(const std::string& env) {
        std::vector<glm::vec3> out;
        engine.ForEachObject([&](engine::GameObject& o) {
            if (o.CompareTag("Fire") && o.Path().starts_with(env + "/")) out.push_back(o.transform().position());
        });
        return out;
    }
    // A cell beside the fire with floor at the fire's own height and nothing solid in between.
    bool Beside(const glm::vec3& fire, const std::vector<glm::vec3>& fires, glm::vec3& from) {
        for (const glm::vec3 side : {glm::vec3(2, 0, 0), glm::vec3(-2, 0, 0), glm::vec3(0, 0, 2), glm::vec3(0, 0, -2)}) {
            const glm::vec3 at = fire + side;
            bool burning = false;
            for (const glm::vec3& other : fires) burning |= glm::length(other - at) < 1.0f;
            engine::RaycastHit floor;
            if (burning || !engine::Physics::Linecast(engine, at + glm::vec3(0, 1.5f, 0), at - glm::vec3(0, 1, 0), floor)) continue;
            engine::RaycastHit wall;
            if (std::abs(floor.point.y - fire.y) > 0.05f ||
                engine::Physics::Linecast(engine, at + glm::vec3(0, 1, 0), fire + glm::vec3(0, 1, 0), wall))
                continue;
            from = floor.point;
            return true;
        }
        return false;
    }
};

TEST_P(FireReachTest, WalkingIntoTheFireBurnsThePlayer) {
    const auto [mode, level] = GetParam();
    Play(mode, level);
    const std::vector<glm::vec3> fires = Fires(Env(mode, level));
    ASSERT_FALSE(fires.empty());
    glm::vec3 from;
    const auto fire = std::find_if(fires.begin(), fires.end(), [&, this](const glm::vec3& f) { return Beside(f, fires, from); });
    ASSERT_NE(fire, fires.end()) << "no fire has a floor at its own height beside it";
    Body().Teleport(from);
    for (int frame = 0; frame < 3 * 60 && log.Count("PlayerDied") == 0; ++frame) {
        const engine::Transform& body = Body().transform();
        glm::vec3 way = *fire - body.position();
        way.y = 0.0f;
        way = glm::normalize(way);
        engine.Get<engine::ControlInput>().SetScriptedStick({glm::dot(way, body.right()), glm::dot(way, body.forward())});
        Frames(1);
    }
    EXPECT_EQ(log.Count("PlayerDied"), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryLevelWithFire, FireReachTest,
                         ::testing::Values(Level{0, 8}, Level{0, 13}, Level{0, 14}, Level{0, 17}, Level{0, 19},
                                           Level{1, 7}));

}  // namespace
}  // namespace game::testing
