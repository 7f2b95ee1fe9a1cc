#pragma once
// The desktop window's events as player input: keys (W/A/S/D and the arrows move, Shift runs),
// mouse motion as look while the cursor is locked, a held left mouse button as a finger, touch
// screens' fingers. Positions go from window pixels to the reference canvas (1280 x 720, origin
// bottom left). The window build passes every event here and calls SyncCursor once a frame.
// The cursor is captured by a click in the look area of the active controls that no widget took
// (CaptureCursor), and freed when the game sets None, when the controls go, when a panel opens,
// by the back key (ReleaseCursor) and when the window loses the player's attention.
// Game controllers (SDL's game-controller mapping, plugged in at any time): the left stick walks,
// the right stick turns the view, the left stick's click, the left shoulder or the left trigger run;
// their buttons reach the window as ControllerButton.
#include <glm/glm.hpp>
#include <optional>

union SDL_Event;

namespace engine {

class ControlInput;

class SdlControlFeed {
public:
    static constexpr int kMouseFinger = 1000;  // the touch id a held mouse button plays

    // True when the event was player input.
    static bool Feed(ControlInput& input, const SDL_Event& event, glm::vec2 windowSize);
    // A controller's button the window acts on (the action button, back, pause); nullopt for
    // any other event.
    enum class PadButton { Action, Back, Pause };
    static std::optional<PadButton> ControllerButton(const SDL_Event& event);
    // Captures the mouse (relative mode) while the input's cursor is Locked, frees it otherwise.
    static void SyncCursor(const ControlInput& input);
    // A left click at `windowPoint` that neither an ad nor a widget took: inside the active
    // controls' look area it locks the cursor (true); the click's finger ends where it began.
    static bool CaptureCursor(ControlInput& input, glm::vec2 windowPoint, glm::vec2 windowSize);
    // Frees a locked cursor; true when it was locked (the back key then does nothing else).
    static bool ReleaseCursor(ControlInput& input);
    static glm::vec2 ToCanvas(glm::vec2 windowPoint, glm::vec2 windowSize);
};

}  // namespace engine
