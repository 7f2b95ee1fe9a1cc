#pragma once
// Where the mixer's sound goes. The frame loop calls Update once a frame.
#include <string_view>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // `unscaledDt` is the frame's real time. A device that plays in real time pulls sound
    // from its own thread and ignores it; one that cannot play advances the mixer by it.
    virtual void Update(double unscaledDt) = 0;
    // A paused device is silent and holds every sound where it is until it resumes (the window
    // in the background or without the keyboard focus).
    virtual void SetPaused(bool paused) = 0;
    // For the log: "null", or the SDL driver in use.
    virtual std::string_view Name() const = 0;
};

}  // namespace engine
