// The gatehouse's safe in the shipped gameplay scene: wherever the player stands when the keypad
// comes up, the rosary the safe gives up lies within reach, so its PICK button shows at once.
#include <gtest/gtest.h>

#include "game/level/GamePlayHandler.h"
#include "platform/physics/CharacterBody.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace game::testing {
namespace {

using ShippedSafeTest = MenuTest;

TEST_F(ShippedSafeTest, TheRosaryIsInReachWhereverTheKeypadOpens) {
    // Approaches from the office door, straight on and from both sides.
    for (const float side : {0.0f, 0.6f, -0.6f}) {
        SCOPED_TRACE(side);
        Game().CurrentMode = 1;
        Game().CurrentLevel = 0;
        Open("GamePlay");
        GamePlayHandler::instance->StartCinTime2 = 0;
        Frames(10);
        engine::CharacterBody& body = *Object("Player").GetComponent<engine::CharacterBody>();
        const glm::vec3 centre = Object("Levels/M1L00/CodeSafe").transform().position();
        glm::vec3 ahead = Object("Levels/M1L00/OfficeDoorway").transform().position() - centre;
        ahead.y = 0.0f;
        ahead = glm::normalize(ahead);
        const glm::vec3 across(-ahead.z, 0.0f, ahead.x);
        const float floor = body.transform().position().y;
        // Step in from outside until the keypad shows: where a player stops.
        for (float s = 2.5f; s > 0.5f && !Active("CodePanel"); s -= 0.05f) {
            glm::vec3 at = centre + ahead * s + across * side;
            at.y = floor;
            body.Teleport(at);
            Frames(2);
        }
        ASSERT_TRUE(Active("CodePanel"));
        for (const char* key : {"Key4", "Key7", "Key2", "KeyEnter"}) Press(key);
        Frames(3);
        EXPECT_TRUE(Active("Levels/M1L00/Rosary"));
        EXPECT_TRUE(Active("PickBtn"));
    }
}

}  // namespace
}  // namespace game::testing
