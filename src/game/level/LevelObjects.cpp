#include "game/level/LevelObjects.h"

void LevelObjects::SetActive(const engine::Component& owner, const engine::Ref<engine::GameObject>& required,
                             bool active) {
    if (engine::GameObject* o = owner.Require(required)) o->SetActive(active);
}
