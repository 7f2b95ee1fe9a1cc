#pragma once
// The desktop's action key (E, or a click while the cursor is captured for looking): presses the
// level's action button as a tap on it would (open, pick, throw, continue), whether or not the
// player has the controls: the end of a level takes them, and its CONTINUE is still pressed. A
// full-screen ad or the consent form takes that tap, so the key does nothing under them.
#include <string>

namespace engine {
class Engine;
}

namespace app {

class ActionKey {
public:
    // `soleOnly` (the captured click): only when exactly one action button could be pressed.
    // Returns the name of the button it pressed, or "" when there was none.
    static std::string Press(engine::Engine& engine, bool soleOnly);
};

}  // namespace app
