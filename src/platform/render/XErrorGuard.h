#pragma once
// A window destroyed from outside (a window manager's kill, `xdotool windowclose`) makes every
// later X request on it fail, and Xlib's default handler then ends the process at once, before
// the game can run its quit steps and save. The guard replaces that handler (errors about a window
// or drawable mark the window as lost) and asks the server now and then whether the window still
// exists, so the frame loop can end the game as if the window had been closed.
struct SDL_Window;

namespace engine {

class XErrorGuard {
public:
    // Does nothing unless the window is on an X display.
    static void Watch(SDL_Window* window);
    // True once the window is known to be gone; asks the server at most every quarter second.
    static bool WindowLost();
};

}  // namespace engine
