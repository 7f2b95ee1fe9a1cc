// A load of the shipped gameplay scene builds the one level about to be played, found by the name
// the game state gives it; every other level stays an empty object, and its table row reads empty.
#include <gtest/gtest.h>

#include "game/level/GamePlayHandler.h"
#include "platform/core/GameObject.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace game::testing {
namespace {

using PlayedLevelTest = MenuTest;

TEST_F(PlayedLevelTest, EachLoadBuildsOnlyTheLevelAboutToBePlayed) {
    for (int mode = 0; mode < 2; ++mode)
        for (int level = 0; level < (mode == 0 ? 20 : 10); ++level) {
            Game().CurrentMode = mode;
            Game().CurrentLevel = level;
            Open("GamePlay");
            const std::string played = "Levels/" + Game().CurrentEnvName();
            const Levels* record = GamePlayHandler::instance->CurrentLevel();
            ASSERT_NE(record, nullptr);
            ASSERT_TRUE(record->CurrentEnv) << played;
            EXPECT_EQ(record->CurrentEnv->Path(), played) << "the level table names its level's environment";
            EXPECT_TRUE(record->PlayerPos && record->EndPointPos) << played;
            int built = 0;
            for (const engine::Transform* env : Object("Levels").transform().children())
                built += !env->children().empty();
            EXPECT_EQ(built, 2) << played << " and the cloister, which is always there";
            const auto& other = GamePlayHandler::instance->GameModes[mode].GameLevels[level == 0 ? 1 : 0];
            EXPECT_FALSE(other.PlayerPos) << "another level's start, left out of this load";
            for (const auto& line : log.Lines())
                EXPECT_NE(line.level, engine::LogLevel::Error) << played << ": " << line.text;
            log.Clear();
        }
}

}  // namespace
}  // namespace game::testing
