/*
 * Turns each collision of the object into a noise at the object's own position, whatever it
 * struck.
 */
#include "game/level/NoiseOnImpact.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(NoiseOnImpact);

void NoiseOnImpact::Describe(engine::TypeInfo<NoiseOnImpact>& t) {
    // An empty string accepts the value; a negative radius gets the message.
    t.field(HH_MEMBER(radius), [](float r) { return r >= 0.0f ? "" : std::string("expected 0 or more"); });
}

void NoiseOnImpact::OnCollisionEnter(engine::Collision&) {
    engine().Get<Noises>().Make(transform().position(), radius);
}
