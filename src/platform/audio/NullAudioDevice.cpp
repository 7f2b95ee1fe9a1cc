/*
 * Passes each frame's time to the mixer, producing no samples.
 */
#include "platform/audio/NullAudioDevice.h"

#include "platform/audio/AudioMixer.h"

namespace engine {

void NullAudioDevice::Update(double unscaledDt) { mixer_.Advance(unscaledDt); }

}  // namespace engine
