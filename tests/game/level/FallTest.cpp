// A body that still finds a way off a level dies of the fall: the level fails as it does in fire,
// rather than the body falling for ever under a level that never ends.
#include <gtest/gtest.h>

#include "tests/game/level/ShippedLevelTest.h"

namespace game::testing {
namespace {

struct Level {
    int mode, level;
};

class FallTest : public ShippedLevelTest, public ::testing::WithParamInterface<Level> {};

TEST_P(FallTest, FallingFarBelowTheLevelFailsItAsFireDoes) {
    const auto [mode, level] = GetParam();
    Play(mode, level);
    const glm::vec3 spawn = Object(Env(mode, level) + "/Spawn").transform().position();
    // Under every floor a level file can have (the deepest is 20 m down).
    Body().Teleport({spawn.x, -22.0f, spawn.z});
    Seconds(3.0f);
    EXPECT_EQ(log.Count("PlayerDied"), 1);
    EXPECT_FALSE(Active("PlayerControls"));
    Seconds(10.0f);
    EXPECT_TRUE(Active("LevelFailedPanel"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "GamePlay:LevelFailed:Level_" + std::to_string(level)), 1);
}

INSTANTIATE_TEST_SUITE_P(HospitalAndConvent, FallTest, ::testing::Values(Level{0, 5}, Level{1, 8}));

}  // namespace
}  // namespace game::testing
