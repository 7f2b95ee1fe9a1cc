/*
 * Translates SDL events into ControlInput keys, look movement and canvas touches.
 * Cursor::lockState decides what the mouse means: motion is look while locked, and otherwise a
 * held left button plays a finger. Capture, release and loss of focus change only that state on
 * the cursor's side; SyncCursor must run afterwards to carry it over to SDL.
 */
#include "platform/controls/SdlControlFeed.h"

#include <SDL.h>

#include "platform/controls/ControlInput.h"
#include "platform/controls/Cursor.h"
#include "platform/controls/PlayerControls.h"

namespace engine {
namespace {

constexpr glm::vec2 kCanvas{1280.0f, 720.0f};

// Writes `out` only when it returns true.
bool KeyOf(SDL_Keycode key, ControlKey& out) {
    switch (key) {
        case SDLK_w:
        case SDLK_UP:
            out = ControlKey::Forward;
            return true;
        case SDLK_s:
        case SDLK_DOWN:
            out = ControlKey::Back;
            return true;
        case SDLK_a:
        case SDLK_LEFT:
            out = ControlKey::Left;
            return true;
        case SDLK_d:
        case SDLK_RIGHT:
            out = ControlKey::Right;
            return true;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            out = ControlKey::Run;
            return true;
        default:
            return false;
    }
}

}  // namespace

// Scales to the canvas and flips y, since window y grows downwards: (960, 270) in a 1920 x 1080
// window becomes (640, 540). An empty window size gives the origin instead of a division by zero.
glm::vec2 SdlControlFeed::ToCanvas(glm::vec2 p, glm::vec2 size) {
    if (size.x <= 0.0f || size.y <= 0.0f) return glm::vec2(0.0f);
    return {p.x / size.x * kCanvas.x, (1.0f - p.y / size.y) * kCanvas.y};
}

bool SdlControlFeed::Feed(const SDL_Event& e, glm::vec2 size) {
    ControlInput& in = ControlInput::Current();
    const bool locked = Cursor::lockState == CursorLockMode::Locked;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            ControlKey key{};
            if (!KeyOf(e.key.keysym.sym, key)) return false;
            in.SetKey(key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // the finger events carry it
            if (locked) {
                // Both axes use the width's ratio, so equal hand movement turns equally far either
                // way. In a 1920 wide window 30 pixels make 20 canvas units.
                in.AddMouseLook(glm::vec2(e.motion.xrel, -e.motion.yrel) * (kCanvas.x / size.x));
                return true;
            }
            // Without the left button held, a free pointer's motion is only hovering.
            if (!(e.motion.state & SDL_BUTTON_LMASK)) return false;
            in.Touch(kMouseFinger, ToCanvas({e.motion.x, e.motion.y}, size), TouchPhase::Moved);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // While locked, a click is no touch; returning false leaves it to the caller.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || locked) return false;
            in.Touch(kMouseFinger, ToCanvas({e.button.x, e.button.y}, size),
                     e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended);
            return true;
        case SDL_WINDOWEVENT:
            // Away from the window the player needs the pointer back.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                Cursor::lockState = CursorLockMode::None;
            // Reported as unhandled even when it unlocked the cursor, as this is not player input.
            return false;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // The remainder stays below kMouseFinger, so a real finger cannot share the mouse's
            // id. SDL gives finger positions as 0..1 already, hence the size of 1 x 1.
            in.Touch(static_cast<int>(e.tfinger.fingerId % kMouseFinger), ToCanvas({e.tfinger.x, e.tfinger.y}, {1, 1}),
                     phase);
            return true;
        }
        default:
            return false;
    }
}

bool SdlControlFeed::CaptureCursor(glm::vec2 windowPoint, glm::vec2 size) {
    const PlayerControls* controls = PlayerControls::Active();
    const glm::vec2 point = ToCanvas(windowPoint, size);
    if (!controls || !controls->lookArea().Contains(point)) return false;
    // The touch must end here: once the cursor is locked, Feed ignores the button's release and
    // the finger would stay down.
    ControlInput::Current().Touch(kMouseFinger, point, TouchPhase::Ended);  // from here the mouse looks
    Cursor::lockState = CursorLockMode::Locked;
    return true;
}

bool SdlControlFeed::ReleaseCursor() {
    if (Cursor::lockState != CursorLockMode::Locked) return false;
    Cursor::lockState = CursorLockMode::None;
    return true;
}

void SdlControlFeed::SyncCursor() {
    const bool locked = Cursor::lockState == CursorLockMode::Locked;
    // SDL is asked for its present mode, so the switch happens only on a difference and calling
    // this every frame costs little.
    if ((SDL_GetRelativeMouseMode() == SDL_TRUE) != locked) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

}  // namespace engine
