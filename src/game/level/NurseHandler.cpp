/*
 * Opens tagged doors that a short forward ray meets, and on waking lets the figure's navigation
 * agent plan through closed ones. The ray starts at this object, so its height and facing decide
 * which doors are met.
 */
#include "game/level/NurseHandler.h"

#include "game/level/DoorsOpen.h"
#include "platform/core/Debug.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(NurseHandler);

void NurseHandler::Describe(engine::TypeInfo<NurseHandler>& t) {
    t.field(HH_MEMBER(ShakeCamera));
}

void NurseHandler::Awake() {
    instance = this;
    // Climbs from this object towards the root; only the nearest agent found is changed.
    for (engine::Transform* t = &transform(); t; t = t->parent())
        if (auto* agent = t->gameObject().GetComponent<engine::NavAgent>()) {
            agent->passesGates = true;
            return;
        }
}

void NurseHandler::Raycasting() {
    engine::RaycastHit hit;
    // Runs each frame, so DoorOpen is called again for as long as the ray meets the door.
    if (!engine::Physics::Raycast(engine(), transform().position(), transform().forward(), 2.0f, hit) ||
        !hit.gameObject)
        return;
    if (!hit.gameObject->CompareTag("Door")) return;
    if (DoorsOpen* door = hit.gameObject->GetComponent<DoorsOpen>())
        door->DoorOpen();
    else
        engine::Debug::LogError("NurseHandler: the door '" + hit.gameObject->Path() + "' has no DoorsOpen");
}
