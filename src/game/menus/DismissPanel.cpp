/*
 * Dismiss deactivates the object rather than destroying it, so the same panel can be activated
 * again later.
 */
#include "game/menus/DismissPanel.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(DismissPanel);

void DismissPanel::Describe(engine::TypeInfo<DismissPanel>& t) {
    t.method(HH_MEMBER(Dismiss));
}

void DismissPanel::Dismiss() {
    gameObject().SetActive(false);
}
