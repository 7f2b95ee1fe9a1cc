#include "game/level/LevelObjects.h"

#include <string>

#include "platform/core/Debug.h"

void LevelObjects::SetActive(const engine::Component& owner, const engine::Ref<engine::GameObject>& required,
                             bool active) {
    if (engine::GameObject* o = required.Get())
        o->SetActive(active);
    else
        engine::Debug::LogError(std::string(owner.TypeName()) + " on '" + owner.gameObject().Path() +
                                "': a required object is not set");
}
