#pragma once
// The headless build's show without a script: a player's way through the menus into a level and
// out of it again, ending with one line that sums up what was played.
#include <string>

namespace app {

class GameSession;

class DemoTour {
public:
    // Plays the tour at the fixed step `dt` and returns the summary line.
    static std::string Play(GameSession& session, float dt);
};

}  // namespace app
