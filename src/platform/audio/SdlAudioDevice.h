#pragma once
// Real sound through SDL: 48 kHz stereo float, the callback renders the mixer. Machines
// without a sound card are common (servers, CI), so it never fails: when the default output
// cannot open it tries SDL's `fallbackDriver`, and when that fails too it logs one warning
// and advances the mixer by frame time like the null device.
#include <cstdint>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace engine {

class AudioMixer;

class SdlAudioDevice final : public AudioDevice {
public:
    // The mixer must outlive the device.
    explicit SdlAudioDevice(AudioMixer& mixer, std::string fallbackDriver = "dummy");
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void Update(double unscaledDt) override;
    void SetPaused(bool paused) override;
    std::string_view Name() const override { return driver_; }
    bool IsOpen() const { return device_ != 0; }

private:
    // nullptr: the driver SDL picks by itself. On failure returns SDL's reason.
    std::string Open(const char* driver);

    AudioMixer& mixer_;
    std::uint32_t device_ = 0;
    std::string driver_ = "null";
    bool paused_ = false;
};

}  // namespace engine
