/*
 * Every enable starts a coroutine that waits `seconds` and then deactivates the whole object; the
 * field check answers 0 or less with an error text.
 */
#include "game/level/CutAway.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(CutAway);

void CutAway::Describe(engine::TypeInfo<CutAway>& t) {
    t.field(HH_MEMBER(seconds),
            [](float s) { return s > 0.0f ? "" : std::string("expected a number of seconds above 0"); });
}

void CutAway::OnEnable() {
    StartCoroutine(Hold());
}

engine::Coroutine CutAway::Hold() {
    co_await engine::WaitForSeconds{seconds};
    gameObject().SetActive(false);
}
