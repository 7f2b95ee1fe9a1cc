#pragma once
// The game's own gameplay scene and level files, brought up at a chosen mode and level as a player
// reaches it: past the start cut-scene, with the player's body in the level.
#include <string_view>

#include "platform/physics/CharacterBody.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace game::testing {

class ShippedLevelTest : public MenuTest {
protected:
    void Play(int mode, int level) {
        Game().CurrentMode = mode;
        Game().CurrentLevel = level;
        Open("GamePlay");
        // Past the level's cut-scene, when the player's body comes up.
        for (int frame = 0; frame < 15 * 60 && !Active("Player"); ++frame) Frames(1);
        Frames(1);
        ASSERT_TRUE(Active("Player")) << "level " << mode << "-" << level << " did not come up";
        events.clear();
        log.Clear();
    }
    engine::CharacterBody& Body() { return *Object("Player").GetComponent<engine::CharacterBody>(); }
    std::string Env(int mode, int level) const {
        return "Levels/M" + std::to_string(mode) + "L" + (level < 10 ? "0" : "") + std::to_string(level);
    }
};

}  // namespace game::testing
