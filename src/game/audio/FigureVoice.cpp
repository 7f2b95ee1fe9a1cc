#include "game/audio/FigureVoice.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "game/audio/Captions.h"
#include "game/audio/SoundManager.h"
#include "game/level/Pursuer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SpatialSound.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(FigureVoice);

namespace {

// A gait must last this long before the sound follows it: a figure that pauses a frame to turn a
// corner does not stop breathing hard.
constexpr float kGaitHold = 0.3f;
// How fast the loudness follows the hunt, in volume per second: a figure that spots the player
// swells in under a second rather than jumping.
constexpr float kVolumeRate = 1.5f;
// A figure that loses the player and finds them again at once does not sound the stinger again.
constexpr float kStingerRest = 8.0f;

}  // namespace

void FigureVoice::Describe(engine::TypeInfo<FigureVoice>& t) {
    t.field(HH_MEMBER(stand))
        .field(HH_MEMBER(walk))
        .field(HH_MEMBER(hurry))
        .field(HH_MEMBER(run))
        .field(HH_MEMBER(scream))
        .field(HH_MEMBER(spotted))
        .field(HH_MEMBER(walkAbove))
        .field(HH_MEMBER(runAbove))
        .field(HH_MEMBER(calmVolume))
        .field(HH_MEMBER(alertVolume))
        .field(HH_MEMBER(chaseVolume))
        .field(HH_MEMBER(spottedVolume));
}

FigureVoice::FigureVoice() = default;

// Its engine is known from here: the source plays through that engine's mixer.
void FigureVoice::OnAttach() {
    _stinger = engine().Get<engine::AudioOutput>().Mixer().CreateSource(engine::AudioMixer::kFollowsGameTime);
}

FigureVoice::~FigureVoice() = default;

void FigureVoice::Awake() {
    _sound = gameObject().GetComponent<engine::SpatialSound>();
    _pursuer = gameObject().GetComponent<Pursuer>();
    if (!_sound) {
        engine::Debug::LogError("FigureVoice on '" + name() + "' has no SpatialSound to play through");
        return;
    }
    _sound->volume = TargetVolume();
    _sound->SetClip(ClipFor(gait_));
}

const engine::AudioClipPtr& FigureVoice::ClipFor(Gait gait) const {
    switch (gait) {
        case Gait::Walk:
            return walk;
        case Gait::Hurry:
            return hurry ? hurry : walk;
        case Gait::Run:
            return run;
        case Gait::Stand:
            break;
    }
    return stand;
}

float FigureVoice::TargetVolume() const {
    if (!_pursuer) return calmVolume;
    switch (_pursuer->state()) {
        case Pursuer::State::Chase:
            return chaseVolume;
        case Pursuer::State::Investigate:
        case Pursuer::State::Search:
            return alertVolume;
        case Pursuer::State::Patrol:
            break;
    }
    return calmVolume;
}

FigureVoice::Gait FigureVoice::GaitNow(float dt) {
    if (_pursuer) {
        switch (_pursuer->gait()) {
            case Pursuer::Gait::Walk:
                return Gait::Walk;
            case Pursuer::Gait::Hurry:
                return Gait::Hurry;
            case Pursuer::Gait::Run:
                return Gait::Run;
            case Pursuer::Gait::Still:
                break;
        }
        return Gait::Stand;
    }
    const glm::vec3 position = transform().position();
    const float speed = glm::length(glm::vec2(position.x - _lastPosition.x, position.z - _lastPosition.z)) / dt;
    _lastPosition = position;
    return speed > runAbove ? Gait::Run : speed > walkAbove ? Gait::Walk : Gait::Stand;
}

void FigureVoice::Update() {
    if (!_sound) return;
    const float dt = time().deltaTime;
    if (!_placed || dt <= 0.0f) {
        _placed = true;
        _lastPosition = transform().position();
        return;  // a figure standing still in time keeps its sound as it was
    }
    const Gait now = GaitNow(dt);
    _heardFor = now == _heardGait ? _heardFor + dt : 0.0f;
    _heardGait = now;
    if (now != gait_ && _heardFor >= kGaitHold) {
        gait_ = now;
        _sound->SetClip(ClipFor(gait_));
    }
    const float target = TargetVolume();
    const float step = kVolumeRate * dt;
    _sound->volume = std::clamp(target, _sound->volume - step, _sound->volume + step);
    _sinceStinger += dt;
    const bool chasing = _pursuer && _pursuer->state() == Pursuer::State::Chase;
    if (chasing && !_chasing) MarkChase();
    _chasing = chasing;
}

void FigureVoice::MarkChase() {
    if (!spotted || _sinceStinger < kStingerRest || !SoundManager::EffectsAudible(engine())) return;
    _sinceStinger = 0.0f;
    _stinger->SetVolume(spottedVolume);
    _stinger->PlayOneShot(spotted);
    Captions::ShowText("[music stings: you are seen]");
}

void FigureVoice::Scream() {
    if (!_sound || !scream) return;
    _sound->volume = chaseVolume;  // the loudest it gets, whatever it was doing
    _sound->Source().PlayOneShot(scream);
    Captions::ShowText("[shriek]");
}
