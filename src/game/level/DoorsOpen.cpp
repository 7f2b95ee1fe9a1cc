#include "game/level/DoorsOpen.h"

#include "platform/reflect/TypeInfo.h"
#include "platform/tween/Tweens.h"

HH_REGISTER_COMPONENT(DoorsOpen);

void DoorsOpen::Describe(engine::TypeInfo<DoorsOpen>& t) {
    t.field("OpenValue", &DoorsOpen::OpenValue)
        .field("NeedRotation", &DoorsOpen::NeedRotation)
        .field("autoOpen", &DoorsOpen::autoOpen)
        .field("duration", &DoorsOpen::duration)
        .method("DoorOpen", &DoorsOpen::DoorOpen);
}

// Every call starts a new tween from the pose the door has now, with the tweens' defaults.
void DoorsOpen::DoorOpen() {
    if (NeedRotation)
        engine::Tweens::LocalRotate(transform(), OpenValue, duration);
    else
        engine::Tweens::LocalMove(transform(), OpenValue, duration);
}
