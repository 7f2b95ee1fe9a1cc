// Mode 0's start cut-scene plays the level's own: its camera flies through the level's rooms, shown
// early, while everything in them that moves waits for the bring-up, as it did before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/GamePlayHandler.h"
#include "game/level/LevelStartCin.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace game::testing {
namespace {

class LevelStartCinTest : public MenuTest {
protected:
    // Loads the gameplay scene at mode 0, level `level`; `cutScene` renames what the shared start
    // cut-scene looks for, so "none" plays a level as if it had no cut-scene of its own.
    void Play(int level, const char* cutScene = "StartCin") {
        Game().CurrentMode = 0;
        Game().CurrentLevel = level;
        Open("GamePlay");
        Object("Cinematics/StartCin").GetComponent<LevelStartCin>()->cutScene = cutScene;
        env = "Levels/M0L" + std::string(level < 10 ? "0" : "") + std::to_string(level);
    }
    // Where everything of the level that walks or rolls is now.
    std::vector<glm::vec3> Movers() {
        std::vector<glm::vec3> at;
        engine.ForEachObject([&](engine::GameObject& o) {
            if (o.Path().starts_with(env + "/") &&
                (o.GetComponent<engine::NavAgent>() || o.GetComponent<engine::Rigidbody>()))
                at.push_back(o.transform().position());
        });
        return at;
    }
    bool Shown(const std::string& path) { return Active(path); }
    std::string env;
};

TEST_F(LevelStartCinTest, TheCameraFliesThroughTheLevelWhileItsFiguresAndVehicleWait) {
    Play(11);  // the loading bay: three figures and the ambulance
    const std::vector<glm::vec3> atLoad = Movers();
    ASSERT_GE(atLoad.size(), 4u);
    Seconds(1.0f);
    engine::Camera* camera = engine::Camera::Rendering(engine);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().Path(), env + "/StartCin/Cam");
    EXPECT_TRUE(Shown(env + "/Geometry")) << "the rooms are shown for the camera";
    EXPECT_TRUE(Shown(env + "/Door")) << "a door that waits for its creak stands in its doorway";
    EXPECT_TRUE(Shown(env + "/StartCin/Narration/Line1"));
    EXPECT_FALSE(Shown("Cinematics/StartCin/Narration")) << "the shared lines give way to the level's";
    for (const char* figure : {"/Nun", "/ScaryNurse", "/Ambulance"}) EXPECT_FALSE(Shown(env + figure)) << figure;
    const glm::vec3 early = camera->transform().position();
    Seconds(8.0f);
    EXPECT_GT(glm::length(camera->transform().position() - early), 4.0f) << "the camera travels";
    EXPECT_EQ(Movers(), atLoad) << "nothing moved before the bring-up";
    EXPECT_FALSE(Shown("Player"));
    Seconds(1.1f);
    EXPECT_FALSE(Shown("Cinematics/StartCin"));
    EXPECT_FALSE(Shown(env + "/StartCin"));
    EXPECT_TRUE(Shown(env) && Shown("Player"));
    for (const char* figure : {"/Nun", "/ScaryNurse", "/Ambulance"}) EXPECT_TRUE(Shown(env + figure)) << figure;
    EXPECT_EQ(engine::Camera::Rendering(engine)->gameObject().Path(), "Player/PlayerCam");
}

TEST_F(LevelStartCinTest, APatrolIsWhereItWasWithoutTheLevelsOwnCutScene) {
    for (const int level : {3, 11, 16}) {
        Play(level, "none");
        Seconds(16.0f);
        const std::vector<glm::vec3> before = Movers();
        Play(level);
        Seconds(16.0f);
        EXPECT_EQ(Movers(), before) << "level " << level << ": six seconds into play";
    }
}

TEST_F(LevelStartCinTest, ACutSceneLongerThanTheWaitLetsTheFiguresGoAtTheBringUpAndKeepsTheLevel) {
    Play(3);
    GamePlayHandler::instance->StartCinTime = 12;
    Seconds(10.2f);
    EXPECT_TRUE(Shown("Player") && Shown(env + "/StartCin"));
    EXPECT_TRUE(Shown(env + "/ScaryNurse")) << "released with the level, not with the cut-scene";
    Seconds(2.0f);
    EXPECT_FALSE(Shown("Cinematics/StartCin") || Shown(env + "/StartCin"));
    EXPECT_TRUE(Shown(env) && Shown(env + "/ScaryNurse")) << "the level stays up";
}

TEST_F(LevelStartCinTest, ALevelWithoutItsOwnKeepsTheSharedLinesAndItsRoomsHidden) {
    Play(3, "none");
    Seconds(5.0f);
    EXPECT_TRUE(Shown("Cinematics/StartCin/Narration"));
    EXPECT_FALSE(Shown(env));
    Seconds(5.1f);
    EXPECT_TRUE(Shown(env) && Shown("Player"));
}

}  // namespace
}  // namespace game::testing
