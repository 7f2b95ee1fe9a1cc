#pragma once
// The phone's back key (Escape on a keyboard): the way back from wherever the player is, the
// first of these that applies:
//   1. an open panel is closed through its own way back (back, no, resume, OK, the mode choice's back);
//   2. a running level pauses through its pause button (the level's Pause()), when a tap on it
//      would press it: not under an open result panel;
//   3. in the main menu with nothing open, the exit dialog opens (the exit button).
// A full-screen ad is the ad screen's to close (its close control), not the back key's.
// Each step presses the game's own button, so it plays that button's sound, events and ads.
#include <string>

namespace engine {
class Engine;
}

namespace app {

class BackKey {
public:
    // Returns the name of the button it pressed, or "" when the key had nothing to do.
    static std::string Press(engine::Engine& engine);
    // A controller's Start: a running level pauses, a paused one resumes; elsewhere nothing.
    static std::string PauseOrResume(engine::Engine& engine);
};

}  // namespace app
