// Window events become player input as the controls expect it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/controls/ControlInput.h"
#include "platform/controls/SdlControlFeed.h"

namespace engine {
namespace {

class SdlControlFeedTest : public ::testing::Test {
protected:
    // `sym` is what the layout makes of the key at `position`.
    static SDL_Event Key(SDL_Scancode position, bool down, SDL_Keycode sym = SDLK_UNKNOWN) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = position;
        e.key.keysym.sym = sym;
        return e;
    }
    static SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        return e;
    }
    static SDL_Event PadButton(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(button);
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, int dx = 0, int dy = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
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
    ControlInput in;
};

// Keys are read by their place on the keyboard: on a layout that puts Z where W is, that key walks.
TEST_F(SdlControlFeedTest, KeysHoldTheirControlUntilReleased) {
    struct Case {
        SDL_Scancode position;
        SDL_Keycode sym;
        ControlKey control;
    };
    for (const Case& c :
         {Case{SDL_SCANCODE_W, SDLK_w, ControlKey::Forward}, Case{SDL_SCANCODE_W, SDLK_z, ControlKey::Forward},
          Case{SDL_SCANCODE_A, SDLK_q, ControlKey::Left}, Case{SDL_SCANCODE_LEFT, SDLK_LEFT, ControlKey::Left},
          Case{SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, ControlKey::Run}}) {
        EXPECT_TRUE(SdlControlFeed::Feed(in, Key(c.position, true, c.sym), window));
        EXPECT_TRUE(in.Key(c.control));
        SdlControlFeed::Feed(in, Key(c.position, false, c.sym), window);
        EXPECT_FALSE(in.Key(c.control));
    }
    EXPECT_FALSE(SdlControlFeed::Feed(in, Key(SDL_SCANCODE_Q, true, SDLK_a), window));
}

// The left stick walks and the right one looks, up positive, with a dead zone at rest; the left
// shoulder runs; the buttons the window acts on are told apart; unplugging lets go of the sticks.
TEST_F(SdlControlFeedTest, AControllerWalksLooksRunsAndIsLetGoWhenUnplugged) {
    SdlControlFeed::Feed(in, Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767), window);
    SdlControlFeed::Feed(in, Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000), window);  // resting off centre
    EXPECT_EQ(in.padStick(), glm::vec2(0.0f, 1.0f));
    SdlControlFeed::Feed(in, Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), window);
    SdlControlFeed::Feed(in, Axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767), window);
    EXPECT_EQ(in.padLook(), glm::vec2(1.0f, -1.0f));
    SdlControlFeed::Feed(in, PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true), window);
    EXPECT_TRUE(in.Key(ControlKey::Run));
    SdlControlFeed::Feed(in, PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false), window);
    EXPECT_FALSE(in.Key(ControlKey::Run));

    using Pad = SdlControlFeed::PadButton;
    EXPECT_EQ(SdlControlFeed::ControllerButton(PadButton(SDL_CONTROLLER_BUTTON_A, true)), Pad::Action);
    EXPECT_EQ(SdlControlFeed::ControllerButton(PadButton(SDL_CONTROLLER_BUTTON_B, true)), Pad::Back);
    EXPECT_EQ(SdlControlFeed::ControllerButton(PadButton(SDL_CONTROLLER_BUTTON_START, true)), Pad::Pause);
    EXPECT_EQ(SdlControlFeed::ControllerButton(PadButton(SDL_CONTROLLER_BUTTON_A, false)), std::nullopt);

    SDL_Event unplugged{};
    unplugged.type = SDL_CONTROLLERDEVICEREMOVED;
    unplugged.cdevice.which = 12345;
    SdlControlFeed::Feed(in, unplugged, window);
    EXPECT_EQ(in.padStick(), glm::vec2(0.0f));
    EXPECT_EQ(in.padLook(), glm::vec2(0.0f));
}

// The window losing the keyboard focus lets go of everything held, so nothing walks on by itself.
TEST_F(SdlControlFeedTest, LosingTheFocusLetsGoOfKeysFingersAndSticks) {
    SdlControlFeed::Feed(in, Key(SDL_SCANCODE_W, true), window);
    SdlControlFeed::Feed(in, Mouse(SDL_MOUSEBUTTONDOWN, 50, 300), window);
    in.SetPadSticks({1, 0}, {0, 0});
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SdlControlFeed::Feed(in, lost, window);
    EXPECT_FALSE(in.Key(ControlKey::Forward));
    EXPECT_FALSE(in.stickHeld());
    EXPECT_EQ(in.padStick(), glm::vec2(0.0f));
}

TEST_F(SdlControlFeedTest, AHeldButtonIsAFingerAndALockedMouseLooks) {
    // Down at the bottom left, dragged 30 pixels up: the stick, pushed 60 canvas units forward.
    SdlControlFeed::Feed(in, Mouse(SDL_MOUSEBUTTONDOWN, 50, 300), window);
    SdlControlFeed::Feed(in, Mouse(SDL_MOUSEMOTION, 50, 270), window);
    ASSERT_TRUE(in.stickHeld());
    EXPECT_NEAR(in.stickOffset().x, 0.0f, 1e-3f);
    EXPECT_NEAR(in.stickOffset().y, 60.0f, 1e-3f);
    SdlControlFeed::Feed(in, Mouse(SDL_MOUSEBUTTONUP, 50, 270), window);
    EXPECT_FALSE(in.stickHeld());
    // Locked: motion is look, in canvas units, up positive.
    in.SetCursorLock(CursorLockMode::Locked);
    SdlControlFeed::Feed(in, Mouse(SDL_MOUSEMOTION, 0, 0, 5, -3), window);
    EXPECT_EQ(in.TakeLook(), glm::vec2(10, 6));
}

}  // namespace
}  // namespace engine
