/*
 * Each frame moves the object from its current position towards Firstpoint by speed times
 * deltaTime, so pace doesn't depend on frame rate; without a target it stays put.
 */
#include "game/level/ZebraMovement.h"

#include "game/level/Mover.h"
#include "platform/core/Time.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(ZebraMovement);

void ZebraMovement::Describe(engine::TypeInfo<ZebraMovement>& t) {
    t.field(HH_MEMBER(Firstpoint)).field(HH_MEMBER(speed));
}

void ZebraMovement::Update() {
    if (const engine::Transform* target = Require(Firstpoint))
        transform().SetPosition(
            Mover::MoveTowards(transform().position(), target->position(), speed * time().deltaTime));
}
