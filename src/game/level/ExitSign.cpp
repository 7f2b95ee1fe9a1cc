/*
 * Polls the end point's active state in the hierarchy every frame, and calls SetActive on the sign
 * just when its own flag differs.
 */
#include "game/level/ExitSign.h"

#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(ExitSign);

void ExitSign::Describe(engine::TypeInfo<ExitSign>& t) {
    t.field(HH_MEMBER(endPoint)).field(HH_MEMBER(sign));
}

void ExitSign::Update() {
    const engine::GameObject* end = Require(endPoint);
    engine::GameObject* shown = Require(sign);
    if (!end || !shown) return;
    const bool open = end->activeInHierarchy();
    if (shown->activeSelf() != open) shown->SetActive(open);
}
