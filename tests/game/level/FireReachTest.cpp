// Fire is the hazard of its levels: a player who walks into it burns, and the figures keep out of it.
// Every level with fire is tried from a floor beside its first fire that has one, walking with the
// real controls, and every figure's round there is planned as the figure plans it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/level/Pursuer.h"
#include "platform/controls/ControlInput.h"
#include "platform/geometry/Shape.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "tests/game/level/ShippedLevelTest.h"

namespace game::testing {
namespace {

struct Level {
    int mode, level;
};

// Whether the segment from a to b passes through the box of `half` around `centre` (Liang-Barsky).
bool Crosses(const glm::vec3& a, const glm::vec3& b, const glm::vec3& centre, const glm::vec3& half) {
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float from = a[axis] - centre[axis], step = b[axis] - a[axis];
        if (std::abs(step) < 1e-6f) {
            if (std::abs(from) > half[axis]) return false;
            continue;
        }
        float t0 = (-half[axis] - from) / step, t1 = (half[axis] - from) / step;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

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
        for (const glm::vec3 side :
             {glm::vec3(2, 0, 0), glm::vec3(-2, 0, 0), glm::vec3(0, 0, 2), glm::vec3(0, 0, -2)}) {
            const glm::vec3 at = fire + side;
            bool burning = false;
            for (const glm::vec3& other : fires) burning |= glm::length(other - at) < 1.0f;
            engine::RaycastHit floor;
            if (burning ||
                !engine::Physics::Linecast(engine, at + glm::vec3(0, 1.5f, 0), at - glm::vec3(0, 1, 0), floor))
                continue;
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
    const auto fire =
        std::find_if(fires.begin(), fires.end(), [&, this](const glm::vec3& f) { return Beside(f, fires, from); });
    ASSERT_NE(fire, fires.end()) << "no fire has a floor at its own height beside it";
    Body().Teleport(from);
    for (int frame = 0; frame < 3 * 60 && log.Count("PlayerDied") == 0; ++frame) {
        const engine::Transform& body = Body().transform();
        glm::vec3 way = *fire - body.position();
        way.y = 0.0f;
        way = glm::normalize(way);
        engine.Get<engine::ControlInput>().SetScriptedStick(
            {glm::dot(way, body.right()), glm::dot(way, body.forward())});
        Frames(1);
    }
    EXPECT_EQ(log.Count("PlayerDied"), 1);
}

// The flames of every fire rise from the floor the fire stands on: not sunk into it, not floating.
TEST_P(FireReachTest, TheFlamesRiseFromTheFloor) {
    const auto [mode, level] = GetParam();
    Play(mode, level);
    const std::string env = Env(mode, level);
    int flames = 0;
    engine.ForEachObject([&](engine::GameObject& o) {
        const engine::Shape* flame = o.GetComponent<engine::Shape>();
        const engine::Transform* fire = o.transform().parent();
        if (!flame || flame->material != "flame" || !fire || !fire->gameObject().CompareTag("Fire") ||
            !o.Path().starts_with(env + "/"))
            return;
        ++flames;
        engine::RaycastHit floor;
        ASSERT_TRUE(engine::Physics::Linecast(engine, fire->position() + glm::vec3(0, 0.5f, 0),
                                              fire->position() - glm::vec3(0, 0.5f, 0), floor));
        const float foot = flame->WorldCenter().y - flame->size.y * o.transform().lossyScale().y * 0.5f;
        EXPECT_NEAR(foot, floor.point.y, 0.02f) << o.Path();
    });
    EXPECT_GT(flames, 0);
}

// Each figure's round, from where it stands through its points and back to the first, joined by the
// ways the figure itself would plan: none passes through a fire's volume.
TEST_P(FireReachTest, NoFiguresRoundCrossesTheFire) {
    const auto [mode, level] = GetParam();
    Play(mode, level);
    const std::string env = Env(mode, level);
    std::vector<const engine::BoxCollider*> fires;
    std::vector<const Pursuer*> figures;
    engine.ForEachObject([&](engine::GameObject& o) {
        if (!o.Path().starts_with(env + "/")) return;
        if (const auto* volume = o.GetComponent<engine::BoxCollider>(); volume && o.CompareTag("Fire"))
            fires.push_back(volume);
        if (const auto* figure = o.GetComponent<Pursuer>(); figure && !figure->patrolPoints.empty())
            figures.push_back(figure);
    });
    ASSERT_FALSE(fires.empty());
    auto& nav = engine.Get<engine::Navigation>();
    std::vector<glm::vec3> way;
    for (const Pursuer* figure : figures) {
        const auto& agent = *figure->gameObject().GetComponent<engine::NavAgent>();
        std::vector<glm::vec3> stops{figure->transform().position()};
        for (const auto& point : figure->patrolPoints) stops.push_back(point->position());
        stops.push_back(stops[1]);
        for (std::size_t leg = 0; leg + 1 < stops.size(); ++leg) {
            ASSERT_TRUE(nav.FindAgentPath(agent, stops[leg], stops[leg + 1], way)) << figure->name() << " leg " << leg;
            for (std::size_t i = 0; i + 1 < way.size(); ++i)
                for (const engine::BoxCollider* fire : fires)
                    EXPECT_FALSE(Crosses(way[i], way[i + 1], fire->WorldCenter(),
                                         fire->size * fire->transform().lossyScale() * 0.5f))
                        << figure->name() << "'s round, leg " << leg << ", walks through " << fire->gameObject().name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevelWithFire, FireReachTest,
                         ::testing::Values(Level{0, 8}, Level{0, 13}, Level{0, 14}, Level{0, 17}, Level{0, 19},
                                           Level{1, 7}));

}  // namespace
}  // namespace game::testing
