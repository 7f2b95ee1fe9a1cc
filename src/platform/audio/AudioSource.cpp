/*
 * Holds one channel's settings and hands playback to the mixer, which owns the voices. Setters
 * store the value before calling Refresh, because the mixer reads it back from the source. Voices
 * keep a raw pointer to their owner, so the destructor stops them before the source goes.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SignedUnit.h"

namespace engine {
namespace {

// NaN fails the first comparison and gives 0; 1.7 gives 1.
float Unit(float v) {
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

}  // namespace

AudioSource::~AudioSource() {
    mixer_.Stop(*this);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    mixer_.Refresh(*this);
}

// A sound placed every frame mostly keeps its values: the same ones leave its voices as they are.
void AudioSource::SetVolume(float volume) {
    if (const float unit = Unit(volume); unit != volume_) {
        volume_ = unit;
        mixer_.Refresh(*this);
    }
}

void AudioSource::SetPan(float pan) {
    if (const float balance = SignedUnit(pan); balance != pan_) {
        pan_ = balance;
        mixer_.Refresh(*this);
    }
}

void AudioSource::SetFollowsGameTime(bool follows) {
    followsGameTime_ = follows;
    mixer_.Refresh(*this);
}

void AudioSource::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) mixer_.Stop(*this);
}

void AudioSource::Play() {
    if (enabled_) mixer_.Start(*this, clip_, 1.0f, true);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    // A null clip is dropped here, while Play passes one on to end the previous main voice.
    if (enabled_ && clip) mixer_.Start(*this, clip, Unit(volumeScale), false);
}

void AudioSource::Stop() {
    mixer_.Stop(*this);
}

bool AudioSource::IsPlaying() const {
    return mixer_.IsPlaying(*this);
}

}  // namespace engine
