// An open door is out of the way: its leaf lies flush with the jamb, so a body brushing past the
// hinge, along the leaf or into the doorway at a slant slides on instead of stopping dead.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/DoorsOpen.h"
#include "platform/controls/ControlInput.h"
#include "tests/game/level/ShippedLevelTest.h"

namespace game::testing {
namespace {

struct Push {
    float east, north;  // where the body starts, from the door's centre (the leaf opens south, hinged west)
    float heading;      // compass degrees: 0 north, 90 east
};

class OpenDoorTest : public ShippedLevelTest, public ::testing::WithParamInterface<Push> {};

TEST_P(OpenDoorTest, ABodyPushedAtASlantAlongTheOpenLeafSlidesOn) {
    const Push push = GetParam();
    Play(1, 1);
    engine::GameObject& door = Object("Levels/M1L01/Door");
    door.transform().Find("Hinge")->gameObject().GetComponent<DoorsOpen>()->DoorOpen();
    Seconds(2.0f);
    Body().Teleport(door.transform().position() + glm::vec3(push.east, 0.05f, -push.north));
    Frames(3);
    const glm::vec3 start = Body().transform().position();
    const float a = glm::radians(push.heading);
    const glm::vec3 way(std::sin(a), 0.0f, std::cos(a));
    for (int frame = 0; frame < 30; ++frame) {
        const engine::Transform& body = Body().transform();
        engine.Get<engine::ControlInput>().SetScriptedStick(
            {glm::dot(way, body.right()), glm::dot(way, body.forward())});
        Frames(1);
    }
    const glm::vec3 end = Body().transform().position();
    EXPECT_GT(glm::length(glm::vec2(end.x - start.x, end.z - start.z)), 0.15f) << "stopped dead in half a second";
}

// South of the wall, east of the leaf: along the leaf (south-south-west) and into the hinge's corner
// (west-north-west), where a leaf swung past square used to hold the body.
INSTANTIATE_TEST_SUITE_P(BesideTheHinge, OpenDoorTest,
                         ::testing::Values(Push{-0.8125f, 1.1875f, 202.5f}, Push{-0.75f, 1.25f, 292.5f},
                                           Push{-0.75f, 1.125f, 292.5f}));

}  // namespace
}  // namespace game::testing
