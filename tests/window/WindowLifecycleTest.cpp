// The window's life as a phone's: away (minimised or unfocused) the game is in the background,
// its preferences flushed and no frame run; back, it returns through the app's foreground path.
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

TEST_F(WindowLifecycleTest, AwayTheGameIsInTheBackgroundAndRunsNoFrames) {
    ToMainMenu();
    std::vector<engine::AppState> told;
    const int listener = engine::Device::AddAppStateListener([&](engine::AppState s) { told.push_back(s); });
    const auto prefs = dir / "data" / "prefs.json";
    engine::PlayerPrefs::SetInt("Throw", 1);  // a change that waits for a flush

    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_MINIMIZED);  // one change, told once
    ASSERT_TRUE(app->PlayFrame());
    EXPECT_TRUE(app->away());
    std::stringstream saved;
    saved << std::ifstream(prefs).rdbuf();
    EXPECT_THAT(saved.str(), ::testing::HasSubstr("\"Throw\"")) << "the preferences are flushed on the way out";
    const auto frames = session->engine().time().frameCount;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->PlayFrame());
    EXPECT_EQ(session->engine().time().frameCount, frames) << "nothing advances while the player is away";

    Push(SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(app->PlayFrame());
    EXPECT_FALSE(app->away());
    EXPECT_GT(session->engine().time().frameCount, frames);
    EXPECT_EQ(told, (std::vector{engine::AppState::Background, engine::AppState::Foreground}));
    engine::Device::RemoveAppStateListener(listener);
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
