/*
 * Moves the mixer's voices on by frame time unless paused.
 */
#include "platform/audio/NullAudioDevice.h"

#include "platform/audio/AudioMixer.h"

namespace engine {

void NullAudioDevice::Update(double unscaledDt) {
    if (!paused_) mixer_.Advance(unscaledDt);
}

}  // namespace engine
