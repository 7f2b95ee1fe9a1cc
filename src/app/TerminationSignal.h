#pragma once
// SIGTERM and SIGINT in the headless build: a request to quit, as a player's, so the run ends through
// the game's quit steps (preferences saved, the analytics session ended) instead of dying mid-write.
// The handler only sets a flag; the frame loop sees it between frames.
namespace app {

class TerminationSignal {
public:
    // Installs the handlers for the rest of the process.
    static void Install();
    // The signal that arrived since Install, 0 while none did.
    static int Received();
};

}  // namespace app
