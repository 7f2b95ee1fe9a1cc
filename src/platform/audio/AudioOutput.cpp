#include "platform/audio/AudioOutput.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"

namespace engine {

AudioOutput::AudioOutput() : device_(std::make_unique<NullAudioDevice>(mixer_)) {}

AudioOutput::~AudioOutput() = default;

void AudioOutput::UseDevice(std::unique_ptr<AudioDevice> device) {
    device_.reset();  // the old device stops rendering before the new one starts
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>(mixer_);
}

void AudioOutput::Update(double unscaledDt) {
    device_->Update(unscaledDt);
}

}  // namespace engine
