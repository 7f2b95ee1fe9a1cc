// Every level's way out shows itself: once its end point is active a glowing sign stands by it, and
// while the end point is not there neither is the sign.
#include <gtest/gtest.h>

#include "game/level/GamePlayHandler.h"
#include "game/level/LevelsManager.h"
#include "platform/geometry/Shape.h"
#include "tests/game/level/ShippedLevelTest.h"

namespace game::testing {
namespace {

bool Glows(engine::GameObject& sign) {
    bool glows = false;
    sign.engine().ForEachObject([&](engine::GameObject& o) {
        if (!o.activeInHierarchy() || !o.Path().starts_with(sign.Path() + "/")) return;
        if (const auto* shape = o.GetComponent<engine::Shape>())
            glows |= shape->emission.r + shape->emission.g + shape->emission.b > 0.5f;
    });
    return glows;
}

class ExitSignTest : public ShippedLevelTest {};

TEST_F(ExitSignTest, EveryLevelsSignComesOnWithItsEndPointAndStandsByIt) {
    OpenEveryLevel();
    GamePlayHandler& handler = *GamePlayHandler::instance;
    int levels = 0;
    for (int mode = 0; mode < 2; ++mode)
        for (int level = 0; level < static_cast<int>(handler.GameModes[mode].GameLevels.size()); ++level) {
            Game().CurrentMode = mode;
            Game().CurrentLevel = level;
            const std::string env = Env(mode, level);
            Object(env).SetActive(true);
            engine::GameObject& sign = Object(env + "/Exit/Sign");
            // The gatehouse has an end point of its own, shown by its pick.
            engine::GameObject& end =
                mode == 1 && level == 0 ? *LevelsManager::instance->Level1EndPoint : Object("EndPoint");
            Frames(1);
            EXPECT_FALSE(sign.activeInHierarchy()) << env << ": a sign before its end point";
            if (&end == &Object("EndPoint"))
                handler.ActiveEndPoint();
            else
                end.SetActive(true);
            Frames(1);
            EXPECT_TRUE(sign.activeInHierarchy() && Glows(sign)) << env << ": no lit sign by the end point";
            const glm::vec3 by = sign.transform().position() - end.transform().position();
            EXPECT_LT(glm::length(glm::vec2(by.x, by.z)), 1.0f) << env;
            EXPECT_GT(by.y, 2.0f) << env << ": hung overhead, where it is seen over a figure";
            end.SetActive(false);
            Frames(1);
            EXPECT_FALSE(sign.activeInHierarchy()) << env;
            Object(env).SetActive(false);
            ++levels;
        }
    EXPECT_EQ(levels, 30);
}

}  // namespace
}  // namespace game::testing
