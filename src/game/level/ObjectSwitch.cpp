/*
 * Exposes two parameterless methods by reflection, so that a binding can switch this component's
 * own object on and off.
 */
#include "game/level/ObjectSwitch.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(ObjectSwitch);

void ObjectSwitch::Describe(engine::TypeInfo<ObjectSwitch>& t) {
    t.method(HH_MEMBER(Show)).method(HH_MEMBER(Hide));
}

void ObjectSwitch::Show() {
    gameObject().SetActive(true);
}
void ObjectSwitch::Hide() {
    gameObject().SetActive(false);
}
