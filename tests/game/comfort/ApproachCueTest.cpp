// A figure's approach shown at the screen's edge on its side, by the real controls, figure and
// navigation: nothing for a figure in view or far off; with captions on or off alike.
#include <gtest/gtest.h>

#include <string>

#include "game/audio/Captions.h"
#include "game/comfort/ApproachCue.h"
#include "game/level/Pursuer.h"
#include "platform/core/ObjectQueries.h"
#include "platform/ui/Image.h"
#include "tests/game/GameTestSupport.h"
#include "tests/platform/physics/WorldTestSupport.h"

namespace game::testing {
namespace {

// The player stands at the origin looking along +Z (+X is to their right); the figure faces +Z.
std::string Ward(glm::vec3 figure) {
    // Appended: GCC 12 misreads "…" + std::string as an overlapping copy (-Wrestrict).
    const std::string at =
        std::string("[").append(std::to_string(figure.x)).append(", 0, ").append(std::to_string(figure.z)).append("]");
    return engine::testing::PlayerOnFloor(R"(,
        { "name": "Nun", "transform": { "position": )" +
                                          at + R"( }, "components": [ { "type": "NavAgent" },
            { "type": "Pursuer", "walkSpeed": 0, "chaseSpeed": 0 } ] },
        { "name": "HUD", "components": [ { "type": "Canvas" },
            { "type": "ApproachCue", "left": "HUD/Left", "right": "HUD/Right", "behind": "HUD/Behind" } ],
          "children": [
            { "name": "Left", "components": [ { "type": "Image", "color": "#6a000800", "shape": "glow" } ] },
            { "name": "Right", "components": [ { "type": "Image", "color": "#6a000800", "shape": "glow" } ] },
            { "name": "Behind", "components": [ { "type": "Image", "color": "#6a000800", "shape": "glow" } ] } ] })");
}

class ApproachCueTest : public GameTest {
protected:
    // The glows after half a second with the figure at `figure`.
    std::array<float, ApproachCue::kSides> Glows(glm::vec3 figure) {
        const engine::Result<> loaded = engine.LoadSceneFromText("Ward", Ward(figure));
        EXPECT_TRUE(loaded) << loaded.error();
        Frames(30);
        const ApproachCue* cue = engine::FindObjectOfType<ApproachCue>(engine);
        std::array<float, ApproachCue::kSides> glows{};
        for (int side = 0; side < ApproachCue::kSides; ++side) {
            glows[side] = cue->Strength(static_cast<ApproachCue::Side>(side));
            const char* names[] = {"HUD/Left", "HUD/Right", "HUD/Behind"};
            EXPECT_EQ(testsupport::NamedObject(engine, names[side]).GetComponent<engine::Image>()->color.a, glows[side])
                << "the glow's image shows it";
        }
        return glows;
    }
};

TEST_F(ApproachCueTest, AFigureOutOfViewGlowsOnItsSideTheStrongerTheNearer) {
    struct Case {
        const char* where;
        glm::vec3 figure;
        int side;  // kSides for none
    };
    const Case cases[] = {
        {"left", {-3, 0, 0.5f}, ApproachCue::Left},
        {"right", {3, 0, 0.5f}, ApproachCue::Right},
        {"behind", {0.5f, 0, -3}, ApproachCue::Behind},
        {"ahead, in view", {0.5f, 0, 3}, ApproachCue::kSides},
        {"on screen but past the flashlight's beam, in the dark", {-2, 0, 2.4f}, ApproachCue::Left},
        {"beyond the near range, not chasing", {-7, 0, 0}, ApproachCue::kSides},
        {"chasing from behind, beyond the near range", {0.3f, 0, -7.5f}, ApproachCue::Behind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const auto glows = Glows(c.figure);
        for (int side = 0; side < ApproachCue::kSides; ++side)
            if (side == c.side)
                EXPECT_GT(glows[side], 0.05f);
            else
                EXPECT_EQ(glows[side], 0.0f) << side;
    }
    EXPECT_GT(Glows({2, 0, 0.5f})[ApproachCue::Right], Glows({4, 0, 0.5f})[ApproachCue::Right]);
}

TEST_F(ApproachCueTest, ItGlowsWithCaptionsOnOrOffButNotWithoutThePlayersControls) {
    const float captionsOff = Glows({-2, 0, 0})[ApproachCue::Left];
    EXPECT_GT(captionsOff, 0.0f) << "captions are off by default; the cue is for every player";
    Captions::On(engine, true);
    ASSERT_EQ(Glows({-2, 0, 0})[ApproachCue::Left], captionsOff);
    testsupport::NamedObject(engine, "PlayerControls").SetActive(false);  // a pause, a panel, the level's end
    Frames(30);
    EXPECT_EQ(engine::FindObjectOfType<ApproachCue>(engine)->Strength(ApproachCue::Left), 0.0f) << "faded out";
}

}  // namespace
}  // namespace game::testing
