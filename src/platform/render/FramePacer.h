#pragma once
// Keeps an interactive window at the display's rate. Where the display honours vsync the swap
// already waits and the pacer never sleeps; where it does not (a virtual display, the offscreen
// driver) it sleeps until the next frame is due, instead of drawing hundreds of frames a second.
#include <cstdint>

namespace engine {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond);
    // Call once a frame, after presenting it: returns when the next frame is due.
    void Wait();

private:
    std::uint64_t period_;  // performance-counter ticks per frame
    std::uint64_t due_ = 0;
};

}  // namespace engine
