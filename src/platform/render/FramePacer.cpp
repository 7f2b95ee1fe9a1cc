#include "platform/render/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

FramePacer::FramePacer(int framesPerSecond)
    : period_(SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(std::max(1, framesPerSecond))) {}

void FramePacer::Wait() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // A frame that ran late starts the count again rather than rushing to catch up.
    if (due_ == 0 || now > due_ + period_) {
        due_ = now + period_;
        return;
    }
    if (now < due_) {
        const std::uint64_t ms = (due_ - now) * 1000 / SDL_GetPerformanceFrequency();
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
    }
    due_ += period_;
}

}  // namespace engine
