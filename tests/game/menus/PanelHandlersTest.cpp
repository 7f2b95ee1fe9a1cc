/*
 * Opens the complete, failed and pause panels of the real gameplay scene and samples the scales of
 * their elements at chosen moments, to pin down the order and length of their tweens. The fixture
 * puts the game in its paused state, with time scale 0 and the player controls off, so a tween
 * that ran on scaled time would never move. The checks depend on running a set number of 1/60 s
 * frames between samples.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/menus/LevelCompleteHandler.h"
#include "game/menus/LevelFailedHandler.h"
#include "game/menus/PausePanelHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace game::testing {
namespace {

using engine::Time;

class PanelHandlersTest : public MenuTest {
protected:
    PanelHandlersTest() {
        Open("GamePlay");
        // The level's touch controls (the level director's PlayerControls), switched off while paused.
        Object("PlayerControls").SetActive(false);
        engine.time().timeScale = 0.0f;
    }

    // The panels share element names such as HomeBtn, so an element is looked up by its full path
    // under the HUD.
    float Scale(const std::string& panel, const char* element) {
        return MenuTest::Scale("HUD/" + panel + "/" + element);
    }
    template <class Handler>
    Handler& OpenPanel(const std::string& panel) {
        // The panel has to be active before its handler opens it.
        Object("HUD/" + panel).SetActive(true);
        auto& handler = *Object("HUD/" + panel).GetComponent<Handler>();
        handler.OpenPanel();
        return handler;
    }
};

TEST_F(PanelHandlersTest, EveryPanelOpensElementByElementAtFullSpeedInAPausedGame) {
    struct Case {
        std::string panel;
        std::function<void()> open;
        std::vector<const char*> order;
    };
    const std::vector<Case> cases = {
        {"LevelCompletePanel", [&] { OpenPanel<LevelCompleteHandler>("LevelCompletePanel"); }, {"FG", "HomeBtn"}},
        {"LevelFailedPanel",
         [&] { OpenPanel<LevelFailedHandler>("LevelFailedPanel"); },
         {"FG", "RestartBtn", "HomeBtn"}},
        {"PausePanel",
         [&] { OpenPanel<PausePanelHandler>("PausePanel"); },
         {"FG", "ResumeBtn", "RestartBtn", "HomeBtn"}}};
    for (const Case& c : cases) {
        c.open();
        // A step lasts 0.2 s and is sampled in its middle: step 1 is checked at 0.3 s, when
        // element 1 must have begun to grow and element 2 must still be at 0.
        for (std::size_t step = 0; step < c.order.size(); ++step) {
            Seconds(0.1f);
            EXPECT_GT(Scale(c.panel, c.order[step]), 0.0f) << c.panel << " step " << step << " grows";
            if (step + 1 < c.order.size()) {
                EXPECT_EQ(Scale(c.panel, c.order[step + 1]), 0.0f) << c.panel << " step " << step + 1 << " waits";
            }
            Seconds(0.1f);
        }
        // Two spare frames let the last element finish. The check is for at least 1 because a
        // button may already be pulsing above its full size.
        Frames(2);
        for (const char* element : c.order) EXPECT_GE(Scale(c.panel, element), 1.0f) << c.panel << " " << element;
    }
}

TEST_F(PanelHandlersTest, TheFailedPanelsRestartPulsesOnlyOnceHomeHasGrown) {
    OpenPanel<LevelFailedHandler>("LevelFailedPanel");
    // Seconds rounds to whole frames, so this is 25 frames, or 0.417 s: FG and restart have had
    // their 0.2 s each and home has just begun. The next samples fall at 30 frames (0.5 s) and 42
    // frames (0.7 s), on either side of home's end at 0.6 s.
    Seconds(0.42f);
    EXPECT_FLOAT_EQ(Scale("LevelFailedPanel", "RestartBtn"), 1.0f);
    EXPECT_LT(Scale("LevelFailedPanel", "HomeBtn"), 1.0f);
    Seconds(0.08f);
    EXPECT_LT(Scale("LevelFailedPanel", "HomeBtn"), 1.0f);
    EXPECT_FLOAT_EQ(Scale("LevelFailedPanel", "RestartBtn"), 1.0f) << "still waiting for home";
    Seconds(0.2f);
    EXPECT_GT(Scale("LevelFailedPanel", "RestartBtn"), 1.0f);
    Seconds(2.0f);
    EXPECT_LE(Scale("LevelFailedPanel", "RestartBtn"), 1.1f);
    EXPECT_GT(Scale("LevelFailedPanel", "RestartBtn"), 1.0f) << "a pulse between 1 and 1.1, for ever";
}

TEST_F(PanelHandlersTest, AResumeLetsPlayGoOnOnlyAfterTheWholeShrink) {
    auto& pause = OpenPanel<PausePanelHandler>("PausePanel");
    // Four elements at 0.2 s each are open after 0.8 s, so by now the resume button is pulsing and
    // its scale has to be read, not assumed to be 1.
    Seconds(1.5f);
    const float pulse = Scale("PausePanel", "ResumeBtn");
    pause.ClosePanel();
    Frames(1);
    EXPECT_FLOAT_EQ(Scale("PausePanel", "ResumeBtn"), pulse) << "the pulse stops where it stands";

    // The shrink runs the opening order backwards. With the frame above, 16 frames have passed:
    // home is gone, restart is shrinking and resume has not started.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Scale("PausePanel", "HomeBtn"), 0.0f);
    EXPECT_GT(Scale("PausePanel", "RestartBtn"), 0.0f);
    EXPECT_FLOAT_EQ(Scale("PausePanel", "ResumeBtn"), pulse);
    // Now 43 frames after the close, with FG still shrinking, the panel must stay up and the game
    // must stay paused.
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(Scale("PausePanel", "ResumeBtn"), 0.0f);
    EXPECT_GT(Scale("PausePanel", "FG"), 0.0f);
    EXPECT_TRUE(Active("HUD/PausePanel"));
    EXPECT_FALSE(Active("PlayerControls"));
    EXPECT_EQ(engine.time().timeScale, 0.0f);

    // At 52 frames the last element is gone, and the panel, the controls and the time scale change
    // over together.
    Seconds(0.15f);
    EXPECT_FALSE(Active("HUD/PausePanel"));
    EXPECT_TRUE(Active("PlayerControls"));
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    for (const char* element : {"FG", "ResumeBtn", "RestartBtn", "HomeBtn"})
        EXPECT_FLOAT_EQ(Scale("PausePanel", element), 0.0f) << element;
}

TEST_F(PanelHandlersTest, AResumeWhileOpeningStopsOnlyTheResumeButtonsTweens) {
    // While the resume button grows: its tween ends, so the opening goes no further.
    auto& pause = OpenPanel<PausePanelHandler>("PausePanel");
    // The resume button grows from 0.2 s to 0.4 s, so the close lands in the middle of its tween.
    Seconds(0.3f);
    pause.ClosePanel();
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Scale("PausePanel", "RestartBtn"), 0.0f);
    Seconds(0.6f);
    EXPECT_FALSE(Active("HUD/PausePanel"));

    // While the restart button grows: that step completes and starts the home button's.
    OpenPanel<PausePanelHandler>("PausePanel");
    // The restart button grows from 0.4 s to 0.6 s. The close comes at 0.5 s, and 7 frames later
    // that step is complete.
    Seconds(0.5f);
    pause.ClosePanel();
    Seconds(0.12f);
    EXPECT_FLOAT_EQ(Scale("PausePanel", "RestartBtn"), 1.0f);
    Seconds(0.1f);
    EXPECT_GT(Scale("PausePanel", "HomeBtn"), 0.0f);
}

}  // namespace
}  // namespace game::testing
