#include "game/level/DoorsOpen.h"

#include "game/audio/Captions.h"
#include "game/level/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SpatialSound.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/tween/Tweens.h"

HH_REGISTER_COMPONENT(DoorsOpen);

void DoorsOpen::Describe(engine::TypeInfo<DoorsOpen>& t) {
    t.field(HH_MEMBER(OpenValue))
        .field(HH_MEMBER(NeedRotation))
        .field(HH_MEMBER(autoOpen))
        .field(HH_MEMBER(duration))
        .method(HH_MEMBER(DoorOpen));
}

// Every call starts a new tween from the pose the door has now, with the tweens' defaults.
void DoorsOpen::DoorOpen() {
    // A door that creaks does so from where it stands, so a door a figure opens is heard from there.
    if (auto* creak = gameObject().GetComponent<engine::SpatialSound>(); creak && !opened_) {
        creak->Play();
        if (creak->Source().Volume() > 0.0f) Captions::ShowText("[door creaks open]");  // within hearing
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
