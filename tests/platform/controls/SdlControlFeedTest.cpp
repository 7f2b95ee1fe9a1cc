// Window events become player input as the controls expect it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/controls/ControlInput.h"
#include "platform/controls/Cursor.h"
#include "platform/controls/SdlControlFeed.h"

namespace engine {
namespace {

// Player input is one shared object that outlives each test, so the fixture resets it before and
// after; otherwise a key or finger held by one test would still be held in the next.
class SdlControlFeedTest : public ::testing::Test {
protected:
    SdlControlFeedTest() { ControlInput::Current().Reset(); }
    ~SdlControlFeedTest() override {
        ControlInput::Current().Reset();
        // The look test locks the cursor through static state; left locked, a later test's drag
        // would be read as look instead of a finger on the stick.
        Cursor::lockState = CursorLockMode::None;
    }
    static SDL_Event Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, int dx = 0, int dy = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // The left button's bit is set in the state, so the motion reads as a drag. Assigning
            // the whole motion record overwrites the event's type too, which is why type is its
            // first value.
            e.motion = {type, 0, 0, 0, SDL_BUTTON_LMASK, x, y, dx, dy};
        } else {
            e.button.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    const glm::vec2 window{640, 360};  // half the canvas: one pixel is two canvas units
    ControlInput& in = ControlInput::Current();
};

TEST_F(SdlControlFeedTest, KeysHoldTheirControlUntilReleased) {
    for (const auto& [key, control] : {std::pair{SDLK_w, ControlKey::Forward}, std::pair{SDLK_LEFT, ControlKey::Left},
                                       std::pair{SDLK_LSHIFT, ControlKey::Run}}) {
        EXPECT_TRUE(SdlControlFeed::Feed(Key(key, true), window));
        EXPECT_TRUE(in.Key(control));
        SdlControlFeed::Feed(Key(key, false), window);
        EXPECT_FALSE(in.Key(control));
    }
    // A key with no control is not consumed: Feed answers false.
    EXPECT_FALSE(SdlControlFeed::Feed(Key(SDLK_q, true), window));
}

TEST_F(SdlControlFeedTest, AHeldButtonIsAFingerAndALockedMouseLooks) {
    // Down at the bottom left, dragged 30 pixels up: the stick, pushed 60 canvas units forward.
    SdlControlFeed::Feed(Mouse(SDL_MOUSEBUTTONDOWN, 50, 300), window);
    SdlControlFeed::Feed(Mouse(SDL_MOUSEMOTION, 50, 270), window);
    ASSERT_TRUE(in.stickHeld());
    EXPECT_NEAR(in.stickOffset().x, 0.0f, 1e-3f);
    EXPECT_NEAR(in.stickOffset().y, 60.0f, 1e-3f);
    SdlControlFeed::Feed(Mouse(SDL_MOUSEBUTTONUP, 50, 270), window);
    EXPECT_FALSE(in.stickHeld());
    // Locked: motion is look, in canvas units, up positive.
    Cursor::lockState = CursorLockMode::Locked;
    // Five pixels right and three up double to canvas units, and y changes sign because SDL counts
    // it downwards: (5, -3) becomes (10, 6).
    SdlControlFeed::Feed(Mouse(SDL_MOUSEMOTION, 0, 0, 5, -3), window);
    EXPECT_EQ(in.TakeLook(), glm::vec2(10, 6));
}

}  // namespace
}  // namespace engine
