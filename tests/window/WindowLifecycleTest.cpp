// The window's life as a phone's: away (minimised or hidden) the game is in the background, its
// preferences flushed and no frame run; back, it returns through the app's foreground path.
#include <SDL.h>
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/window/WindowTestSupport.h"

namespace app::testing {
namespace {

void Push(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(event);
    SDL_PushEvent(&e);
}

class WindowLifecycleTest : public WindowTest {};

// Minimised or hidden, the game is in the background: the preferences are flushed, no frame runs,
// and the return is told once. Losing the keyboard focus alone is not the background: the game
// plays on (its input let go and its sound paused).
TEST_F(WindowLifecycleTest, MinimisedOrHiddenTheGameIsInTheBackgroundAndRunsNoFrames) {
    ToMainMenu();
    std::vector<engine::AppState> told;
    const int listener = engine::Device::AddAppStateListener([&](engine::AppState s) { told.push_back(s); });
    const auto prefs = dir / "data" / "prefs.json";
    for (const auto& [away, back] : {std::pair{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                     std::pair{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
        SCOPED_TRACE(away);
        told.clear();
        std::filesystem::remove(prefs);
        session->engine().Get<engine::PlayerPrefs>().SetInt("Unsaved", away);  // something to flush
        Push(SDL_WINDOWEVENT_FOCUS_LOST);
        Push(away);
        ASSERT_TRUE(app->PlayFrame());
        EXPECT_TRUE(app->away());
        std::stringstream saved;
        saved << std::ifstream(prefs).rdbuf();
        EXPECT_THAT(saved.str(), ::testing::HasSubstr("\"Unsaved\"")) << "the preferences are flushed on the way out";
        const auto frames = session->engine().time().frameCount;
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->PlayFrame());
        EXPECT_EQ(session->engine().time().frameCount, frames) << "nothing advances while the player is away";

        Push(back);
        Push(SDL_WINDOWEVENT_FOCUS_GAINED);
        ASSERT_TRUE(app->PlayFrame());
        EXPECT_FALSE(app->away());
        EXPECT_GT(session->engine().time().frameCount, frames);
        EXPECT_EQ(told, (std::vector{engine::AppState::Background, engine::AppState::Foreground}));
        CloseAds();
    }
    told.clear();
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(app->PlayFrame());
    const auto frames = session->engine().time().frameCount;
    ASSERT_TRUE(app->PlayFrame());
    EXPECT_FALSE(app->away());
    EXPECT_GT(session->engine().time().frameCount, frames) << "without the focus the game plays on";
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(app->PlayFrame());
    EXPECT_TRUE(told.empty()) << "the focus alone is not the background";
    EXPECT_FALSE(engine::ads::AdNetwork::FullScreenAdOnScreen()) << "no app-open ad for a focus round trip";
    engine::Device::RemoveAppStateListener(listener);
}

// Ctrl+Q leaves as closing the window does.
TEST_F(WindowLifecycleTest, CtrlQEndsTheFrameLoop) {
    Boot();
    ASSERT_TRUE(app->PlayFrame());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_Q;
    key.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&key);
    EXPECT_FALSE(app->PlayFrame());
}

// A player's window opens the next time where and as large as it was left.
TEST_F(WindowLifecycleTest, APlayersWindowOpensWhereItWasLeft) {
    Boot();
    window->SetSize(960, 540);
    ASSERT_TRUE(app->PlayFrame());
    app->Close();
    app->session().Quit();
    app.reset();
    options.freshData = false;
    app = std::make_unique<WindowApp>();
    options.dataDir = (dir / "data").string();
    const engine::Result<> opened = app->Open(options);
    ASSERT_TRUE(opened) << opened.error();
    window = &app->window();
    EXPECT_EQ(window->placement().width, 960);
    EXPECT_EQ(window->placement().height, 540);
}

TEST_F(WindowLifecycleTest, ClosingTheWindowEndsTheFrameLoop) {
    Boot();
    ASSERT_TRUE(app->PlayFrame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app->PlayFrame());
}

}  // namespace
}  // namespace app::testing
