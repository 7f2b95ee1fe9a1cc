#pragma once
// The desktop window's events as player input: keys (W/A/S/D and the arrows move, Shift runs),
// mouse motion as look while the cursor is locked, a held left mouse button as a finger, touch
// screens' fingers. Positions go from window pixels to the reference canvas (1280 x 720, origin
// bottom left). The window build passes every event here and calls SyncCursor once a frame.
// The cursor is captured by a click in the look area of the active controls that no widget took
// (CaptureCursor), and freed when the game sets None, when the controls go, when a panel opens,
// by the back key (ReleaseCursor) and when the window loses the player's attention.
#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

class SdlControlFeed {
public:
    static constexpr int kMouseFinger = 1000;  // the touch id a held mouse button plays

    // True when the event was player input.
    static bool Feed(const SDL_Event& event, glm::vec2 windowSize);
    // Captures the mouse (relative mode) while Cursor::lockState is Locked, frees it otherwise.
    static void SyncCursor();
    // A left click at `windowPoint` that neither an ad nor a widget took: inside the active
    // controls' look area it locks the cursor (true); the click's finger ends where it began.
    static bool CaptureCursor(glm::vec2 windowPoint, glm::vec2 windowSize);
    // Frees a locked cursor; true when it was locked (the back key then does nothing else).
    static bool ReleaseCursor();
    static glm::vec2 ToCanvas(glm::vec2 windowPoint, glm::vec2 windowSize);
};

}  // namespace engine
