/*
 * Keeps one looping source in step with the sound switches. The source is created on attach,
 * configured again on each enable, and then Follow compares what is allowed with what is playing,
 * once at enable and once per frame.
 */
#include "game/audio/AmbientDrone.h"

#include "game/audio/SoundManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(AmbientDrone);

void AmbientDrone::Describe(engine::TypeInfo<AmbientDrone>& t) {
    t.field(HH_MEMBER(clip)).field(HH_MEMBER(volume));
}

AmbientDrone::AmbientDrone() = default;

// Its engine is known from here: the source plays through that engine's mixer.
void AmbientDrone::OnAttach() {
    _source = engine().Get<engine::AudioOutput>().Mixer().CreateSource(engine::AudioMixer::kFollowsGameTime);
}

AmbientDrone::~AmbientDrone() = default;

void AmbientDrone::OnEnable() {
    _source->SetClip(clip);
    _source->SetLoop(true);
    _source->SetVolume(volume);
    Follow();
}

void AmbientDrone::Update() {
    Follow();
}

void AmbientDrone::OnDisable() {
    // Updates end with disabling, so Follow could not silence the loop any more.
    _source->Stop();
}

void AmbientDrone::Follow() {
    const SoundManager* sound = SoundManager::Instance(engine());
    const bool allowed = clip && sound && sound->EnableSounds() && sound->MusicEnabled();
    const bool sounding = _source->IsPlaying();
    // Play and Stop are called only when the wanted and actual states differ; a missing clip or
    // sound manager counts as not allowed.
    if (allowed && !sounding) {
        _source->Play();
    } else if (!allowed && sounding) {
        _source->Stop();
    }
}
