#pragma once
// The desktop window's events as player input: keys (W/A/S/D and the arrows move, Shift runs),
// mouse motion as look while the cursor is locked, a held left mouse button as a finger, touch
// screens' fingers. Positions go from window pixels to the reference canvas (1280 x 720, origin
// bottom left). The window build passes every event here and calls SyncCursor once a frame.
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
    static glm::vec2 ToCanvas(glm::vec2 windowPoint, glm::vec2 windowSize);
};

}  // namespace engine
