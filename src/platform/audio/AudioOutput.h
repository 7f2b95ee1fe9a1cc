#pragma once
// One engine's sound: the mixer every source of its components plays through and the device it
// sounds on (`engine.Get<AudioOutput>()`). Frame thread only; the device's own thread touches only
// the mixer. Goes away with the engine's services, after every component and its sources.
#include <memory>

#include "platform/audio/AudioMixer.h"

namespace engine {

class AudioDevice;

class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    AudioMixer& Mixer() { return mixer_; }
    // Takes over as the output (nullptr: the null device, which is also where it starts, so
    // headless runs and tests need no set-up).
    void UseDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *device_; }
    // Once a frame, with the frame's real time.
    void Update(double unscaledDt);

private:
    AudioMixer mixer_;
    // Declared after the mixer so it goes first: a real device renders from its own thread.
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
