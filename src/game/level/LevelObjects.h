#pragma once
// Switching the scene objects a level component holds. A required reference that is empty is
// the owner's logged error; an optional one is left alone.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class LevelObjects {
public:
    static void SetActive(const engine::Component& owner, const engine::Ref<engine::GameObject>& required, bool active);
    // Switches the box collider of a required object (a drawer or safe that stops reacting).
    static void EnableBoxCollider(const engine::Component& owner, const engine::Ref<engine::GameObject>& required,
                                  bool enabled);
    static void SetActiveIfPresent(const engine::Ref<engine::GameObject>& optional, bool active) {
        if (engine::GameObject* o = optional.Get()) o->SetActive(active);
    }
};
