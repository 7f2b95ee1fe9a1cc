// A game controller plugged in while the game runs (SDL's virtual joystick stands in for one) walks
// the player's stick at once, and unplugging it lets go.
#include <SDL.h>

#include "platform/controls/ControlInput.h"
#include "tests/window/WindowTestSupport.h"

namespace app::testing {
namespace {

class ControllerTest : public WindowTest {};

TEST_F(ControllerTest, AControllerPluggedInDuringPlayWalksAndUnpluggedLetsGo) {
    // The offscreen window never has the focus, without which SDL holds a controller's events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Boot();
    ASSERT_TRUE(app->PlayFrame());
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "test pad";
    pad.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    pad.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index)) << "a game controller, with its mapping";
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_TRUE(joystick) << SDL_GetError();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->PlayFrame());  // plugged in: the game opens it
    ASSERT_TRUE(SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(joystick))) << "opened as a controller";

    const engine::ControlInput& in = session->engine().Get<engine::ControlInput>();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->PlayFrame());
    EXPECT_EQ(in.padStick(), glm::vec2(0.0f, 1.0f)) << "pushed up, it walks forward";

    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->PlayFrame());
    EXPECT_EQ(in.padStick(), glm::vec2(0.0f)) << "unplugged, nothing stays pushed";
}

}  // namespace
}  // namespace app::testing
