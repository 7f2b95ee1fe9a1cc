#pragma once
// The headless build's show without a script: a player's way through the menus into a level and
// out of it again, ending with one line that sums up what was played.
#include <string>

namespace app {

class GameSession;

class DemoTour {
public:
    struct Summary {
        std::string line;  // what was played, for stdout
        int errors = 0;    // logged errors: a tour that logged any fails
    };
    // Plays the tour at the fixed step `dt`.
    static Summary Play(GameSession& session, float dt);
};

}  // namespace app
