// The catch: the last thing seen is the figure's face, a step away, shaking, red closing in.
#include <gtest/gtest.h>

#include "game/level/CatchView.h"
#include "game/level/Pursuer.h"
#include "platform/anim/Figure.h"
#include "platform/lighting/ScreenTint.h"
#include "platform/physics/CharacterBody.h"
#include "tests/platform/physics/WorldTestSupport.h"

namespace engine::testing {
namespace {

// The nurse stands 1 m ahead of the player, facing her; the catch camera waits switched off.
std::string Ward(float nurseZ) {
    return PlayerOnFloor(R"(,
    { "name": "Nurse", "transform": { "position": [0, 0, )" +
                         std::to_string(nurseZ) + R"(], "rotation": [0, 180, 0] },
      "components": [ { "type": "NavAgent" }, { "type": "Figure", "look": "nurse" }, { "type": "PursuerFigure" },
        { "type": "Pursuer", "eyeHeight": 1.6 } ] },
    { "name": "DeathCin", "active": false, "components": [ { "type": "Camera", "depth": 4 },
        { "type": "ScreenTint", "color": "#8c0000" }, { "type": "CatchView", "player": "Player/Eye" } ] })");
}

class CatchViewTest : public WorldTest {};

TEST_F(CatchViewTest, TheCameraFacesTheFigureThatCaughtThePlayer) {
    Load(Ward(1.0f));
    Frames(2);
    Object("DeathCin").SetActive(true);
    Frames(1);
    const Transform& cam = Object("DeathCin").transform();
    const glm::vec3 face = Object("Nurse").transform().position() + glm::vec3(0, 1.75f, 0);
    EXPECT_NEAR(glm::length(cam.position() - face), 1.0f, 0.05f) << "a step from the face";
    EXPECT_GT(glm::dot(glm::normalize(face - cam.position()), cam.forward()), 0.98f) << "looking at it";
    EXPECT_LT(cam.position().z, face.z) << "on the side the figure faces";
    EXPECT_EQ(On<Figure>("Nurse").current().clip, FigureClip::Catch);
    EXPECT_FALSE(On<Pursuer>("Nurse").enabled()) << "the figure does only this now";

    const float early = On<ScreenTint>("DeathCin").amount;
    const glm::quat shaken = cam.rotation();
    Seconds(1.5f);
    EXPECT_GT(On<ScreenTint>("DeathCin").amount, early + 0.5f) << "red closes in";
    EXPECT_NE(cam.rotation(), shaken) << "the view shakes";
    Seconds(1.5f);
    EXPECT_EQ(On<Figure>("Nurse").current().clip, FigureClip::Catch) << "the catch holds to the end";
}

// A fall or a fire: nobody caught the player, and the camera takes the player's own view instead of
// wherever it was left.
TEST_F(CatchViewTest, WithNoFigureInReachTheCameraTakesThePlayersView) {
    Load(Ward(9.0f));
    Frames(2);
    Object("DeathCin").SetActive(true);
    Frames(1);
    EXPECT_LT(glm::length(Object("DeathCin").transform().position() - Object("Player/Eye").transform().position()),
              1e-3f);
    EXPECT_NE(On<Figure>("Nurse").current().clip, FigureClip::Catch);
}

}  // namespace
}  // namespace engine::testing
