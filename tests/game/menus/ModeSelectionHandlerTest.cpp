/*
 * Presses the mode buttons in the real main menu scene and checks what they leave behind: the mode
 * stored in the persistent game manager and the scene that opens next. The fixture first walks
 * from the accept button to the mode page, so each test starts with the mode buttons pressable.
 */
#include "game/menus/MainMenuHandler.h"
#include "game/menus/ModeSelectionHandler.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace game::testing {
namespace {

class ModeSelectionHandlerTest : public MenuTest {
protected:
    ModeSelectionHandlerTest() {
        Open("MainMenu");
        Frames(1);
        Press("AcceptBtn");
        Press("PlayBtn");  // the mode buttons sit on the first page of the mode sequence
    }
};

TEST_F(ModeSelectionHandlerTest, EachModeButtonStoresItsModeAndOpensLoading) {
    struct Case {
        const char* button;
        int before;
        int mode;
    };
    for (const Case c : {Case{"Mode1btn", 1, 0}, Case{"Mode2btn", 0, 1}}) {
        // Starts from the other mode, so the check cannot pass on a leftover value: Mode1btn has
        // to turn 1 into 0.
        Game().CurrentMode = c.before;
        Press(c.button);
        EXPECT_EQ(Game().CurrentMode, c.mode) << c.button;
        Frames(1);
        EXPECT_EQ(engine.activeScene().name(), "Loading");
        Open("MainMenu");
        Frames(1);
        Press("PlayBtn");
    }
}

TEST_F(ModeSelectionHandlerTest, BackReturnsToTheMenuAndKeepsTheMode) {
    MainMenuHandler* before = MainMenuHandler::Instance.Get();
    Game().CurrentMode = 0;
    Press("ModeBackBtn");
    Frames(1);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    // A different handler shows that the menu was loaded anew, which the scene name alone would
    // not.
    EXPECT_NE(MainMenuHandler::Instance.Get(), before);
    EXPECT_EQ(Game().CurrentMode, 0);
}

TEST_F(ModeSelectionHandlerTest, TheModeButtonsPulseInAPausedGame) {
    engine.time().timeScale = 0.0f;
    Frames(1);  // their first frame
    float smallest = 1.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        smallest = std::min(smallest, Scale("Mode2btn"));
    }
    EXPECT_NEAR(smallest, 0.9f, 0.01f);
    EXPECT_GT(Scale("Mode1btn"), smallest) << "yoyo: on its way back up";
}

}  // namespace
}  // namespace game::testing
