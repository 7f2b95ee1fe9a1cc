// Every hinged door of every level creaks from where it stands the first time it opens, whether the
// level's legend places it from a template or the level file writes it out (a gate, a safe's door).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/level/DoorsOpen.h"
#include "game/level/GamePlayHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SpatialSound.h"
#include "platform/core/Camera.h"
#include "tests/game/level/ShippedLevelTest.h"

namespace game::testing {
namespace {

class DoorCreakTest : public ShippedLevelTest {
protected:
    // The hinged doors of the level shown now.
    std::vector<DoorsOpen*> Doors(const std::string& env) {
        std::vector<DoorsOpen*> doors;
        engine.ForEachObject([&](engine::GameObject& o) {
            if (!o.activeInHierarchy() || !o.Path().starts_with(env + "/")) return;
            if (auto* door = o.GetComponent<DoorsOpen>(); door && door->NeedRotation) doors.push_back(door);
        });
        return doors;
    }
};

TEST_F(DoorCreakTest, EveryLevelsDoorsCreakFromWhereTheyStandWhenFirstOpened) {
    Sound();  // the effects switch the doors' sounds answer to is on
    OpenEveryLevel();
    const GamePlayHandler& handler = *GamePlayHandler::instance;
    std::set<std::string> heard;
    for (int mode = 0; mode < 2; ++mode)
        for (int level = 0; level < static_cast<int>(handler.GameModes[mode].GameLevels.size()); ++level) {
            const std::string env = Env(mode, level);
            Object(env).SetActive(true);
            Frames(1);
            for (DoorsOpen* door : Doors(env)) {
                const std::string path = door->gameObject().Path();
                auto* creak = door->gameObject().GetComponent<engine::SpatialSound>();
                ASSERT_NE(creak, nullptr) << path << " has no sound";
                EXPECT_FALSE(creak->Source().IsPlaying()) << path << " creaks before it opens";
                // The listener stands 3 m to the door's left, so the creak comes from the right.
                engine::Camera* ear = engine::Camera::Rendering(engine);
                ASSERT_NE(ear, nullptr);
                ear->transform().SetPosition(door->transform().position() - ear->transform().right() * 3.0f);
                door->DoorOpen();
                Frames(1);
                EXPECT_TRUE(creak->Source().IsPlaying()) << path;
                EXPECT_GT(creak->Source().Pan(), 0.9f) << path << ": not from the door";
                EXPECT_GT(creak->Source().Volume(), 0.5f) << path << ": faint from 3 m";
                EXPECT_NE(creak->clip, nullptr) << path;
                heard.insert(path);
            }
            Object(env).SetActive(false);
        }
    EXPECT_GE(heard.size(), 80u);
    for (const char* written : {"Levels/M1L00/Door1", "Levels/M1L00/Door2", "Levels/M1L00/CodeSafe/SafeDoor"})
        EXPECT_TRUE(heard.contains(written)) << written;
}

}  // namespace
}  // namespace game::testing
