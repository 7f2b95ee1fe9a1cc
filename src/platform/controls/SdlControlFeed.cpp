/*
 * Translates SDL events into calls on a ControlInput, which holds the state these functions read
 * and change: keys, touches, pad sticks and the cursor lock. Feed sorts each event by type and
 * sends window positions through ToCanvas and pad axes through FeedAxis. The lock decides what the
 * mouse means: free, a held left button acts as a finger; locked, motion turns the view and left
 * clicks are left to the caller. CaptureCursor and ReleaseCursor only change the lock in
 * ControlInput, and SyncCursor then carries it over to SDL's relative mouse mode.
 */
#include "platform/controls/SdlControlFeed.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/controls/ControlInput.h"
#include "platform/controls/PlayerControls.h"
#include "platform/ui/ReferenceCanvas.h"

namespace engine {
namespace {

// By key position, so W A S D walk the same on every keyboard layout.
bool KeyOf(SDL_Scancode key, ControlKey& out) {
    // Several keys share one ControlKey. For any other key the result is false and `out` keeps its
    // old value, so the caller must test the result first.
    switch (key) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
            out = ControlKey::Forward;
            return true;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
            out = ControlKey::Back;
            return true;
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
            out = ControlKey::Left;
            return true;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
            out = ControlKey::Right;
            return true;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            out = ControlKey::Run;
            return true;
        default:
            return false;
    }
}

// A stick at rest reads a little off centre: below this it is at rest.
constexpr float kPadDeadZone = 0.2f;

// Gives -1..1 with the dead zone taken out. The rest of the travel is stretched over the full
// range, so the value grows from 0 at the zone's edge instead of jumping to 0.2: a raw 0.6 gives
// (0.6 - 0.2) / 0.8 = 0.5. The clamp is there because -32768 / 32767 falls just below -1.
float PadAxis(Sint16 value) {
    const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    if (std::abs(v) < kPadDeadZone) return 0.0f;
    return std::copysign((std::abs(v) - kPadDeadZone) / (1.0f - kPadDeadZone), v);
}

// Sticks read down as positive; the game's stick and view read up as positive.
void FeedAxis(ControlInput& in, const SDL_ControllerAxisEvent& e) {
    // An event carries a single axis while SetPadSticks takes both sticks whole, so the current
    // values are read first and only the moved axis is replaced.
    const float v = PadAxis(e.value);
    glm::vec2 stick = in.padStick(), look = in.padLook();
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            stick.x = v;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            stick.y = -v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            look.x = v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            look.y = -v;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // The trigger counts as a run key once pulled past half of the rescaled range, which
            // is about 0.6 of its raw travel.
            in.SetKey(ControlKey::Run, v > 0.5f);
            break;
        default:
            break;
    }
    in.SetPadSticks(stick, look);
}

}  // namespace

// Scales by the window's size and flips y, as window points count from the top and canvas points
// from the bottom. In a 640 x 360 window the point (320, 90) becomes (640, 540). A window without
// width or height gives the origin rather than a division by zero.
glm::vec2 SdlControlFeed::ToCanvas(glm::vec2 p, glm::vec2 size) {
    if (size.x <= 0.0f || size.y <= 0.0f) return glm::vec2(0.0f);
    return {p.x / size.x * kReferenceCanvas.x, (1.0f - p.y / size.y) * kReferenceCanvas.y};
}

// Returns true only for events passed on as player input. Focus loss and plugged or unplugged pads
// change state too but return false.
bool SdlControlFeed::Feed(ControlInput& in, const SDL_Event& e, glm::vec2 size) {
    const bool locked = in.cursorLock() == CursorLockMode::Locked;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            ControlKey key{};
            if (!KeyOf(e.key.keysym.scancode, key)) return false;
            in.SetKey(key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // the finger events carry it
            if (locked) {
                // Both axes use the width's scale, so a diagonal movement keeps its angle: in a
                // window 2560 wide, 10 pixels become 5 canvas units. SDL's yrel grows downwards,
                // hence the minus.
                in.AddMouseLook(glm::vec2(e.motion.xrel, -e.motion.yrel) * (kReferenceCanvas.x / size.x));
                return true;
            }
            // Motion without the left button held is plain hovering and moves no finger.
            if (!(e.motion.state & SDL_BUTTON_LMASK)) return false;
            in.Touch(kMouseFinger, ToCanvas({e.motion.x, e.motion.y}, size), TouchPhase::Moved);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || locked) return false;
            in.Touch(kMouseFinger, ToCanvas({e.button.x, e.button.y}, size),
                     e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended);
            return true;
        case SDL_WINDOWEVENT:
            // Away from the window the player needs the pointer back, and nothing stays held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                in.SetCursorLock(CursorLockMode::None);
                in.ReleaseAll();
            }
            return false;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the removal event below it is an instance
            // id, so the two cases look the pad up differently.
            SDL_GameControllerOpen(e.cdevice.which);  // kept open by SDL until it is unplugged
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
                SDL_GameControllerClose(pad);
            // Both sticks go to rest, since a pad unplugged with a stick pushed would otherwise
            // leave that push in force.
            in.SetPadSticks(glm::vec2(0.0f), glm::vec2(0.0f));
            return false;
        case SDL_CONTROLLERAXISMOTION:
            FeedAxis(in, e.caxis);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Other buttons are not consumed here; ControllerButton picks out those the window
            // acts on.
            if (e.cbutton.button != SDL_CONTROLLER_BUTTON_LEFTSTICK &&
                e.cbutton.button != SDL_CONTROLLER_BUTTON_LEFTSHOULDER)
                return false;
            in.SetKey(ControlKey::Run, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // SDL gives finger positions as 0..1 of the window, so a size of {1, 1} fits them. The
            // remainder keeps a finger's id from equalling kMouseFinger: id 1003 becomes 3.
            in.Touch(static_cast<int>(e.tfinger.fingerId % kMouseFinger), ToCanvas({e.tfinger.x, e.tfinger.y}, {1, 1}),
                     phase);
            return true;
        }
        default:
            return false;
    }
}

// Answers on the press alone, so holding or releasing a button does not repeat its action.
std::optional<SdlControlFeed::PadButton> SdlControlFeed::ControllerButton(const SDL_Event& e) {
    if (e.type != SDL_CONTROLLERBUTTONDOWN) return std::nullopt;
    switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::Action;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Pause;
        default:
            return std::nullopt;
    }
}

bool SdlControlFeed::CaptureCursor(ControlInput& in, glm::vec2 windowPoint, glm::vec2 size) {
    const PlayerControls* controls = in.activeControls();
    const glm::vec2 point = ToCanvas(windowPoint, size);
    if (!controls || !controls->lookArea().Contains(point)) return false;
    // The finger has to end before the lock is set: once locked, Feed ignores the button's
    // release, and the finger would stay down.
    in.Touch(kMouseFinger, point, TouchPhase::Ended);  // from here the mouse looks
    in.SetCursorLock(CursorLockMode::Locked);
    return true;
}

bool SdlControlFeed::ReleaseCursor(ControlInput& in) {
    if (in.cursorLock() != CursorLockMode::Locked) return false;
    in.SetCursorLock(CursorLockMode::None);
    return true;
}

void SdlControlFeed::SyncCursor(const ControlInput& in) {
    const bool locked = in.cursorLock() == CursorLockMode::Locked;
    // SDL's own mode is compared first, so a call each frame switches it only when the two differ.
    if ((SDL_GetRelativeMouseMode() == SDL_TRUE) != locked) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

}  // namespace engine
