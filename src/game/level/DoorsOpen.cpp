#include "game/level/DoorsOpen.h"

#include "game/audio/AudioClipsSource.h"
#include "game/audio/Captions.h"
#include "game/audio/EffectsSwitchGate.h"
#include "game/level/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SpatialSound.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/tween/Tweens.h"

HH_REGISTER_COMPONENT(DoorsOpen);

namespace {

// As far as the door templates' creak carries: a door a figure opens down a corridor is heard.
constexpr float kCreakRange = 18.0f;

}  // namespace

void DoorsOpen::Describe(engine::TypeInfo<DoorsOpen>& t) {
    t.field(HH_MEMBER(OpenValue))
        .field(HH_MEMBER(NeedRotation))
        .field(HH_MEMBER(autoOpen))
        .field(HH_MEMBER(duration))
        .method(HH_MEMBER(DoorOpen));
}

void DoorsOpen::Awake() {
    instance = this;
    creak_ = gameObject().GetComponent<engine::SpatialSound>();
    // A level file's gate or a safe's door is written without a sound; a drawer slides, and its
    // bats are what is heard.
    if (creak_ || !NeedRotation) return;
    creak_ = gameObject().AddComponent<engine::SpatialSound>();
    creak_->loop = false;
    creak_->range = kCreakRange;
    creak_->playOnEnable = false;
    if (const AudioClipsSource* clips = AudioClipsSource::Instance.Get()) creak_->clip = clips->DoorOpen;
    gameObject().AddComponent<EffectsSwitchGate>();
}

// Every call starts a new tween from the pose the door has now, with the tweens' defaults.
void DoorsOpen::DoorOpen() {
    // From where the door stands, so a door a figure opens is heard from there.
    if (creak_ && !opened_) {
        creak_->Play();
        if (creak_->Source().Volume() > 0.0f) Captions::ShowText("[door creaks open]");  // within hearing
    }
    opened_ = true;
    if (NeedRotation)
        engine::Tweens::LocalRotate(transform(), OpenValue, duration);
    else
        engine::Tweens::LocalMove(transform(), OpenValue, duration);
}

void DoorsOpen::OnTriggerEnter(engine::Collider& other) {
    const UIManager* ui = UIManager::instance.Get();
    if (other.gameObject().CompareTag("break") && autoOpen && ui && ui->throwing) DoorOpen();
}
