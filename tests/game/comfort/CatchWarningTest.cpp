// A catch is never a surprise from nothing: in the game's own levels a player who stands at the start
// until a figure comes for them hears it coming (its breath and steps at range) and, whenever it is
// out of view, sees its side of the screen glow, captions off, before the touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "game/comfort/ApproachCue.h"
#include "game/level/Pursuer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SpatialSound.h"
#include "tests/game/level/ShippedLevelTest.h"

namespace game::testing {
namespace {

struct Level {
    int mode, level;
};

class CatchWarningTest : public ShippedLevelTest, public ::testing::WithParamInterface<Level> {
protected:
    // The nearest live figure to the player's eye.
    const Pursuer* Nearest(const glm::vec3& eye) const {
        const Pursuer* nearest = nullptr;
        float best = 1e9f;
        for (const Pursuer* p : Pursuer::Live()) {
            const float d = glm::length(p->transform().position() - eye);
            if (p->isActiveAndEnabled() && d < best) best = d, nearest = p;
        }
        return nearest;
    }
};

TEST_P(CatchWarningTest, TheFigureIsHeardAndShownBeforeItCatchesAPlayerWhoStandsStill) {
    Play(GetParam().mode, GetParam().level);
    const ApproachCue& cue = *Object("HUD/ApproachCue").GetComponent<ApproachCue>();
    const engine::Transform& eye = Object("Player/PlayerCam").transform();
    constexpr float kWarned = 0.05f;  // a glow's opacity, a breath's gain that a player notices
    float heardFor = 0.0f, warnedFor = 0.0f;
    for (int frame = 0; frame < 150 * 60 && !Active("Cinematics/DeathCin"); ++frame) {
        const Pursuer* figure = Nearest(eye.position());
        ASSERT_NE(figure, nullptr);
        const glm::vec3 to = figure->transform().position() - eye.position();
        const glm::vec2 flat = glm::normalize(glm::vec2(to.x, to.z) + glm::vec2(1e-6f));
        const bool inView = glm::dot(flat, glm::normalize(glm::vec2(eye.forward().x, eye.forward().z))) >
                            std::cos(glm::radians(cue.viewHalfAngle));
        float glow = 0.0f;
        for (int side = 0; side < ApproachCue::kSides; ++side)
            glow = std::max(glow, cue.Strength(static_cast<ApproachCue::Side>(side)));
        const auto* sound = figure->gameObject().GetComponent<engine::SpatialSound>();
        const bool heard = sound && sound->Source().IsPlaying() && sound->Source().Volume() > kWarned;
        heardFor = heard ? heardFor + 1.0f / 60.0f : 0.0f;
        warnedFor = (inView || glow > kWarned) ? warnedFor + 1.0f / 60.0f : 0.0f;
        Frames(1);
    }
    ASSERT_TRUE(Active("Cinematics/DeathCin")) << "the level's figures were to catch a player standing still";
    EXPECT_GE(heardFor, 2.0f) << "its breath and steps are heard for the last seconds before the touch";
    EXPECT_GE(warnedFor, 1.0f) << "it is in view or glowing at the screen's edge before the touch";
}

// Levels whose figures come for a player standing at the start, in both buildings.
INSTANTIATE_TEST_SUITE_P(Levels, CatchWarningTest, ::testing::Values(Level{0, 3}, Level{0, 4}, Level{1, 5}),
                         [](const auto& info) {
                             return "M" + std::to_string(info.param.mode) + "L" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace game::testing
