#pragma once
// One engine's player input (engine.Get<ControlInput>()), fed in by the window build (touches,
// keys, mouse, controllers) and by the scenario runner (scripted stick and look). `PlayerControls`
// reads it. Positions are in reference-canvas units (1280 x 720) with the origin at the bottom
// left, y up. It also holds what the input depends on: whether the mouse is captured for looking,
// the player's look-speed factor and the controls the player has now.
#include <array>
#include <glm/glm.hpp>

#include "platform/controls/Cursor.h"

namespace engine {

class PlayerControls;

enum class ControlKey { Forward, Back, Left, Right, Run, Count };
enum class TouchPhase { Began, Moved, Ended };

// Told each raw input from the player's devices as it arrives (never scripted input), so a session
// can be recorded and played back.
class ControlInputObserver {
public:
    virtual ~ControlInputObserver() = default;
    virtual void OnTouch(int id, glm::vec2 canvasPoint, TouchPhase phase) = 0;
    virtual void OnKey(ControlKey key, bool down) = 0;
    virtual void OnMouseLook(glm::vec2 delta) = 0;
    virtual void OnPadSticks(glm::vec2 stick, glm::vec2 look) = 0;
    virtual void OnReleaseAll() = 0;
};

class ControlInput {
public:
    static constexpr int kMaxTouches = 10;

    // A finger that comes down on the left half drives the stick; on the right half, the view.
    void Touch(int id, glm::vec2 canvasPoint, TouchPhase phase);
    void SetKey(ControlKey key, bool down);
    bool Key(ControlKey key) const { return keys_[static_cast<int>(key)]; }
    // Mouse motion while the cursor is locked, in canvas units.
    void AddMouseLook(glm::vec2 delta);

    // A game controller's sticks, each axis -1..1 past its dead zone (0 with no controller): the
    // left one walks, the right one turns the view at a rate.
    void SetPadSticks(glm::vec2 stick, glm::vec2 look);
    glm::vec2 padStick() const { return padStick_; }
    glm::vec2 padLook() const { return padLook_; }
    // Lets go of every key, finger and controller stick (the window lost the player's attention).
    void ReleaseAll();

    // Scenario input: a stick deflection (-1..1 on each axis) held until changed, a look drag.
    void SetScriptedStick(glm::vec2 stick) { scriptedStick_ = stick; }
    glm::vec2 scriptedStick() const { return scriptedStick_; }
    void AddScriptedLook(glm::vec2 delta) { look_ += delta; }

    // The stick finger's offset from where it came down (canvas units), and whether there is one.
    bool stickHeld() const { return stickTouch_ >= 0; }
    glm::vec2 stickOrigin() const { return stickOrigin_; }
    glm::vec2 stickOffset() const { return stickPosition_ - stickOrigin_; }

    // The view drag since the last call (touch, mouse and script together).
    glm::vec2 TakeLook();
    void Reset();

    // Told each raw input from here on; not owned, nullptr for none. Kept across Reset.
    void SetObserver(ControlInputObserver* observer) { observer_ = observer; }

    // Whether the desktop mouse is captured for looking (Locked) or free (None). The game frees
    // it for its menus; the window build captures it on a click in the look area (docs/window.md).
    CursorLockMode cursorLock() const { return cursorLock_; }
    void SetCursorLock(CursorLockMode mode) { cursorLock_ = mode; }

    // The player's own factor on every scene's look sensitivity (a comfort setting, 1 as authored).
    float lookScale = 1.0f;
    // The player has a keyboard and mouse (the desktop window); a phone has only its touch screen.
    bool keyboard = false;

    // The controls the player has now (the last enabled, while still enabled), or null.
    PlayerControls* activeControls() const { return activeControls_; }
    void SetActiveControls(PlayerControls* controls) { activeControls_ = controls; }

private:
    struct Finger {
        int id = -1;
        glm::vec2 last{0.0f};
    };
    std::array<bool, static_cast<int>(ControlKey::Count)> keys_{};
    std::array<Finger, kMaxTouches> lookFingers_{};
    int stickTouch_ = -1;
    glm::vec2 stickOrigin_{0.0f};
    glm::vec2 stickPosition_{0.0f};
    glm::vec2 look_{0.0f};
    glm::vec2 scriptedStick_{0.0f};
    glm::vec2 padStick_{0.0f};
    glm::vec2 padLook_{0.0f};
    CursorLockMode cursorLock_ = CursorLockMode::None;
    PlayerControls* activeControls_ = nullptr;
    ControlInputObserver* observer_ = nullptr;
};

}  // namespace engine
