#pragma once
// `hushed-halls`: the game in a real window, in real time.
#include "app/CommandLine.h"

namespace app {

// Returns the process exit code; 2 when no window can be opened.
int RunWindow(const CommandLine& options);

}  // namespace app
