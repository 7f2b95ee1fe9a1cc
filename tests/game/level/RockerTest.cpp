// The rocking horse rocks to either side of where it was set down, and stands still while the game
// is paused.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/game/GameTestSupport.h"
#include "tests/support/NamedObject.h"

namespace game::testing {
namespace {

class RockerTest : public GameTest {
protected:
    // The horse's pitch in degrees (about its own side-to-side axis; set down turned 90°).
    float Pitch() {
        const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        const glm::quat rock = glm::inverse(turned) * horse().transform().localRotation;
        return glm::degrees(2.0f * std::asin(rock.x));
    }
    engine::GameObject& horse() { return testsupport::NamedObject(engine, "Horse"); }
};

TEST_F(RockerTest, RocksBothWaysAboutItsRestAndHoldsStillWhilePaused) {
    Load(R"({ "objects": [ { "name": "Horse", "transform": { "rotation": [0, 90, 0] },
        "components": [ { "type": "Rocker", "degrees": 7, "period": 2 } ] } ] })");
    float lowest = 0.0f, highest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        lowest = std::min(lowest, Pitch());
        highest = std::max(highest, Pitch());
    }
    EXPECT_NEAR(highest, 7.0f, 0.3f);
    EXPECT_NEAR(lowest, -7.0f, 0.3f);
    EXPECT_NEAR(horse().transform().eulerAngles().y, 90.0f, 0.5f) << "it rocks about its own axis";

    engine.time().timeScale = 0.0f;
    const float paused = Pitch();
    Frames(30);
    EXPECT_FLOAT_EQ(Pitch(), paused);
}

}  // namespace
}  // namespace game::testing
