/*
 * Reports whether an X window has gone, through one flag shared by an error handler that runs
 * inside Xlib calls and a throttled query made by WindowLost, once Watch has stored the display
 * and window.
 */
#include "platform/render/XErrorGuard.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<bool> lost{false};
Display* display = nullptr;
::Window window = 0;
Uint64 lastAsked = 0;

int OnXError(Display*, XErrorEvent* event) {
    if (event->error_code == BadWindow || event->error_code == BadDrawable) lost = true;
    return 0;
}

}  // namespace

void XErrorGuard::Watch(SDL_Window* sdlWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return;
    display = info.info.x11.display;
    window = info.info.x11.window;
    lost = false;
    XSetErrorHandler(OnXError);
}

bool XErrorGuard::WindowLost() {
    // A lost window stays lost, and without an X display the flag stays false.
    if (lost || !display) return lost;
    const Uint64 now = SDL_GetTicks64();
    if (now - lastAsked < 250) return false;
    lastAsked = now;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) lost = true;
    return lost;
}

}  // namespace engine
