#include "game/audio/PlayerBreath.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/controls/PlayerControls.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(PlayerBreath);

namespace {

// How fast the loudness may move, in volume per second: the first pants swell in rather than start
// at full strength, while the fade as the breath comes back is slower than this.
constexpr float kGainRate = 0.8f;

}  // namespace

void PlayerBreath::Describe(engine::TypeInfo<PlayerBreath>& t) {
    t.field(HH_MEMBER(controls))
        .field(HH_MEMBER(pant))
        .field(HH_MEMBER(startBelow))
        .field(HH_MEMBER(quietAbove))
        .field(HH_MEMBER(volume));
}

PlayerBreath::PlayerBreath() = default;

// Its engine is known from here: the source plays through that engine's mixer.
void PlayerBreath::OnAttach() {
    source_ = engine().Get<engine::AudioOutput>().Mixer().CreateSource(engine::AudioMixer::kFollowsGameTime);
}

PlayerBreath::~PlayerBreath() = default;

void PlayerBreath::Update() {
    const engine::PlayerControls* c = controls.Get();
    if (!c) return;
    const float breath = c->stamina();
    if (breath < startBelow) panting_ = true;
    if (!panting_) return;
    const float spent = quietAbove > 0.0f ? std::clamp((quietAbove - breath) / quietAbove, 0.0f, 1.0f) : 0.0f;
    const float want = volume * spent;
    const float step = kGainRate * time().deltaTime;
    gain_ = std::clamp(want, gain_ - step, gain_ + step);
    if (gain_ <= 0.0f && want <= 0.0f) {
        Quiet();  // the breath is back
        return;
    }
    if (!source_->IsPlaying()) {
        source_->SetClip(pant);
        source_->SetLoop(true);
        source_->Play();
    }
    source_->SetVolume(SoundManager::EffectsAudible(engine()) ? gain_ : 0.0f);
}

void PlayerBreath::OnDisable() {
    Quiet();
}

void PlayerBreath::Quiet() {
    source_->Stop();
    panting_ = false;
    gain_ = 0.0f;
}
