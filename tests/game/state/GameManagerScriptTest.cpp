/*
 * Checks the two things other scenes rely on in the game manager: one instance with its state
 * survives a scene load, and a scene change waits for the end of the frame. The tests build tiny
 * scenes from text, so nothing else can touch the manager's state.
 */
#include "game/state/GameManagerScript.h"
#include "platform/core/GameObject.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {
namespace {

class GameManagerScriptTest : public GameTest {};

TEST_F(GameManagerScriptTest, ALaterCopyDestroysItselfAndTheFirstKeepsTheState) {
    Load(R"({ "objects": [ { "name": "GameManager", "components": [ { "type": "GameManagerScript" } ] } ] })", "First");
    GameManagerScript* first = GameManagerScript::instance.Get();
    ASSERT_NE(first, nullptr);
    first->CurrentMode = 1;
    first->CurrentLevel = 7;
    first->VibrationStats = true;

    Load(R"({ "objects": [ { "name": "Copy", "components": [ { "type": "GameManagerScript" } ] } ] })", "Second");
    // The copy is looked for after a frame has run, which gives its removal time to take effect.
    Frames(1);
    EXPECT_EQ(GameManagerScript::instance.Get(), first);
    EXPECT_EQ(first->CurrentMode, 1);
    EXPECT_EQ(first->CurrentLevel, 7);
    EXPECT_TRUE(first->VibrationStats);
    EXPECT_EQ(engine::GameObject::Find(engine, "Copy"), nullptr);
    EXPECT_NE(engine::GameObject::Find(engine, "GameManager"), nullptr);
}

TEST_F(GameManagerScriptTest, ChangeSceneLoadsAtTheEndOfTheFrame) {
    Load(R"({ "objects": [ { "name": "GameManager", "components": [ { "type": "GameManagerScript" } ] } ] })", "First");
    GameManagerScript::instance->ChangeScene("NoSuchScene");
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "First") << "an unknown scene leaves the current one";
    GameManagerScript::instance->ChangeScene("Loading");
    // No frame has run since the request, so the old scene must still be active; code after
    // ChangeScene in the same frame still sees it.
    EXPECT_EQ(engine.activeScene().name(), "First");
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Loading");
}

}  // namespace
}  // namespace game::testing
