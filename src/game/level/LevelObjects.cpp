/*
 * Shared helpers that switch a required object, or its box collider, on or off on behalf of a
 * component.
 */
#include "game/level/LevelObjects.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/physics/BoxCollider.h"

// The reference is resolved through the owner's Require; when that gives null, nothing is
// switched.
void LevelObjects::SetActive(const engine::Component& owner, const engine::Ref<engine::GameObject>& required,
                             bool active) {
    if (engine::GameObject* o = owner.Require(required)) o->SetActive(active);
}

void LevelObjects::EnableBoxCollider(const engine::Component& owner, const engine::Ref<engine::GameObject>& required,
                                     bool enabled) {
    engine::GameObject* o = owner.Require(required);
    if (!o) return;
    // A missing collider is logged with the owner's type and the object's path, so the scene entry
    // can be found.
    if (engine::BoxCollider* box = o->GetComponent<engine::BoxCollider>())
        box->SetEnabled(enabled);
    else
        engine::Debug::LogError(std::string(owner.TypeName()) + ": '" + o->Path() + "' has no BoxCollider");
}
