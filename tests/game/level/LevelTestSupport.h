#pragma once
// The gameplay scene with the test levels (the fixture "GamePlay") at a chosen mode and level,
// after the persistent managers of the splash scene, as the menus' tests set them up.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/level/GamePlayHandler.h"
#include "game/level/UIManager.h"
#include "platform/physics/CharacterBody.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace game::testing {

class LevelTest : public MenuTest {
protected:
    LevelTest() {
        std::filesystem::copy_file(std::filesystem::path(HH_TEST_FIXTURES) / "levelplay" / "scenes" / "GamePlay.json",
                                   assets / "scenes" / "GamePlay.json",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Loads the gameplay scene at that mode and level; its first frame has not run yet.
    void Play(int mode, int level) {
        Game().CurrentMode = mode;
        Game().CurrentLevel = level;
        const engine::Result<> loaded = engine.LoadSceneNow("GamePlay");
        ASSERT_TRUE(loaded) << loaded.error();
        events.clear();
    }
    std::string TextOf(std::string_view name) { return Object(name).GetComponent<engine::Text>()->text; }
    // Puts the player's feet at the zone's place; its volumes report in the next physics step.
    void EnterZone(std::string_view zone) {
        Body().Teleport(Object(zone).transform().position());
        Frames(3);
    }
    // Back to a place clear of every volume of the test levels.
    void LeaveZones() {
        Body().Teleport({0.0f, 0.0f, -12.0f});
        Frames(3);
    }
    engine::CharacterBody& Body() { return *Object("Player").GetComponent<engine::CharacterBody>(); }
    int Count(std::string_view event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    GamePlayHandler& Handler() { return *GamePlayHandler::instance; }
    UIManager& UI() { return *UIManager::instance; }
    // The current level's record, to change before the step that reads it.
    Levels& Record() { return Handler().GameModes[Game().CurrentMode].GameLevels[Game().CurrentLevel]; }
};

}  // namespace game::testing
