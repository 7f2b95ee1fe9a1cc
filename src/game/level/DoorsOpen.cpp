#include "game/level/DoorsOpen.h"

#include "game/level/UIManager.h"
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
