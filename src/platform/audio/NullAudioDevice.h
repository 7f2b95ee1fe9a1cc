#pragma once
// No sound at all, only time: headless runs and tests, so sounds still end when they should.
#include "platform/audio/AudioDevice.h"

namespace engine {

class AudioMixer;

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}

    void Update(double unscaledDt) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    std::string_view Name() const override { return "null"; }

private:
    AudioMixer& mixer_;
    bool paused_ = false;
};

}  // namespace engine
