#pragma once
// `hushed-halls --headless`: no window, no sound card, a fixed step, as fast as it can.
#include "app/CommandLine.h"

namespace app {

// Runs the script, or the demo tour when there is none. Returns the process exit code.
int RunHeadless(const CommandLine& options);

}  // namespace app
