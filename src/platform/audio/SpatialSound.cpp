/*
 * Drives one mixer source from a component. OnAttach creates the source, and the enable, play,
 * update and disable steps use it unchecked, so attaching must come first. Place sets volume and
 * pan from the object's offset to the rendering camera, both every frame and before each start.
 */
#include "platform/audio/SpatialSound.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(SpatialSound);

void SpatialSound::Describe(TypeInfo<SpatialSound>& t) {
    t.field(HH_MEMBER(clip))
        .field(HH_MEMBER(loop))
        .field(HH_MEMBER(range))
        .field(HH_MEMBER(volume))
        .field(HH_MEMBER(playOnEnable));
}

SpatialSound::SpatialSound() = default;

// Its engine is known from here: the source plays through that engine's mixer.
void SpatialSound::OnAttach() {
    source_ = engine().Get<AudioOutput>().Mixer().CreateSource(AudioMixer::kFollowsGameTime);
}

SpatialSound::~SpatialSound() = default;

void SpatialSound::OnEnable() {
    // The `loop` field is copied here only, so a later change to it waits for the next enable.
    source_->SetLoop(loop);
    if (playOnEnable) Play();
}

void SpatialSound::Play() {
    if (!isActiveAndEnabled()) return;
    source_->SetClip(clip);
    // Placed before starting, so the voice does not begin with an old volume and pan.
    Place();
    source_->Play();
}

void SpatialSound::SetClip(AudioClipPtr newClip) {
    if (newClip == clip) return;
    clip = std::move(newClip);
    // While inactive this returns at once, and the new clip waits in the field.
    Play();
}

void SpatialSound::Update() {
    Place();
}

void SpatialSound::OnDisable() {
    source_->Stop();
}

void SpatialSound::Place() {
    const Camera* listener = Camera::Rendering(engine());
    if (!listener) {
        source_->SetPan(0.0f);
        source_->SetVolume(audible_ ? volume : 0.0f);
        return;
    }
    const glm::vec3 offset = transform().position() - listener->transform().position();
    const float distance = glm::length(offset);
    // Squared fall-off: close voices stand out, far ones fade before they stop.
    const float nearness = range > 0.0f ? std::clamp(1.0f - distance / range, 0.0f, 1.0f) : 0.0f;
    // With a range of 12, a sound 6 m away has nearness 0.5 and plays at a quarter of `volume`.
    source_->SetVolume(audible_ ? volume * nearness * nearness : 0.0f);
    // At the listener's own position the offset has no direction, so the sound is centred instead
    // of dividing by zero.
    source_->SetPan(distance > 1e-4f ? glm::dot(offset / distance, listener->transform().right()) : 0.0f);
}

}  // namespace engine
