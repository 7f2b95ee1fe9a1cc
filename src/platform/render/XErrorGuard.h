#pragma once
// A window destroyed from outside (a window manager's kill, `xdotool windowclose`) makes every
// later X request on it fail. Xlib's default handler then ends the process at once, before the
// game can run its quit steps and save. The guard replaces that handler: errors about a window
// or drawable mark the window as lost, and the frame loop ends the game as if it were closed.
namespace engine {

// Installs the handler on the X connection SDL opened (found at run time: no X headers needed).
void GuardXErrors();
// True once an X request failed because the window is gone.
bool XWindowLost();

}  // namespace engine
