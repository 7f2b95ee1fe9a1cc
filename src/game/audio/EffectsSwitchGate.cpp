/*
 * Looks up the SpatialSound on its own object once at Awake, then passes it the sound manager's
 * current answer on effects every frame.
 */
#include "game/audio/EffectsSwitchGate.h"

#include "game/audio/SoundManager.h"
#include "platform/audio/SpatialSound.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(EffectsSwitchGate);

void EffectsSwitchGate::Describe(engine::TypeInfo<EffectsSwitchGate>&) {}

void EffectsSwitchGate::Awake() {
    _sound = gameObject().GetComponent<engine::SpatialSound>();
    if (!_sound) engine::Debug::LogError("EffectsSwitchGate on '" + name() + "' has no SpatialSound to gate");
}

void EffectsSwitchGate::Update() {
    // Awake has already logged the missing sound, once; the frames after it stay quiet.
    if (!_sound) return;
    _sound->SetAudible(SoundManager::EffectsAudible(engine()));
}
