#pragma once
// The window build lives in a module of its own (hushed-halls-window.so), loaded only when a window
// is wanted: a headless run then maps none of SDL's window, sound, GL or font libraries, which were
// most of its start-up time and memory. The module is looked for beside the executable (the build
// folder), then in the installed game's library folder.
#include "app/CommandLine.h"

namespace app {

class WindowModule {
public:
    // The name of the module's entry: int (const CommandLine&).
    static constexpr const char* kEntry = "HushedHallsRunWindow";

    // Plays in the window; 2, with the reason on stderr, when the module cannot be loaded.
    static int Run(const CommandLine& options);
};

}  // namespace app
