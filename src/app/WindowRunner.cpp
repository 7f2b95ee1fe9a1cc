#include "app/WindowRunner.h"

#include <SDL.h>

#include <cstdio>

#include "app/GameSession.h"
#include "platform/render/Window.h"

namespace app {

int RunWindow(const CommandLine& options) {
    engine::Window window;
    std::string error;
    if (!window.Open("Hushed Halls", 1280, 720, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    GameSession session(options);
    if (!session.Boot(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (window.PollEvents() && !session.quitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        session.Step(static_cast<float>(static_cast<double>(now - last) / frequency));
        last = now;
        window.BeginFrame();
        window.EndFrame();
    }
    session.Quit();
    return 0;
}

}  // namespace app
