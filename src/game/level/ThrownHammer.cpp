/*
 * Two clocks run while the hammer is out of the hand, one for the whole flight and one for lying
 * still, and whichever runs out first leads to GiveBack. Awake has to run while the hammer is
 * still held, because the parent, pose and name it records are what GiveBack restores.
 */
#include "game/level/ThrownHammer.h"

#include <glm/geometric.hpp>

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(ThrownHammer);

namespace {

std::string Positive(float v) {
    return v > 0.0f ? "" : "expected a number above 0";
}

}  // namespace

void ThrownHammer::Describe(engine::TypeInfo<ThrownHammer>& t) {
    t.field(HH_MEMBER(pickup))
        .field(HH_MEMBER(restSpeed), Positive)
        .field(HH_MEMBER(restSeconds), Positive)
        .field(HH_MEMBER(lostSeconds), Positive);
}

void ThrownHammer::Awake() {
    hand_ = transform().parent();
    handPosition_ = transform().localPosition;
    handRotation_ = transform().localRotation;
    name_ = gameObject().name;
}

void ThrownHammer::Update() {
    // A throw takes the hammer out of the hand and sets it free.
    engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
    if (!body || body->isKinematic || transform().parent() == hand_.Get()) return;
    const float dt = time().deltaTime;
    flying_ += dt;
    // One frame at restSpeed or faster starts the count again: 0.3 s of slowness, then a bounce,
    // counts as 0, so a brief slow moment in flight does not end the throw.
    still_ = glm::length(body->velocity()) < restSpeed ? still_ + dt : 0.0f;
    if (still_ >= restSeconds) {
        GiveBack(transform().position());
    } else if (flying_ >= lostSeconds) {
        // The zone is moved only in GiveBack, so during a flight its own position is still the
        // last place given.
        if (const engine::GameObject* zone = pickup.Get()) GiveBack(zone->transform().position());
    }
}

void ThrownHammer::GiveBack(const glm::vec3& where) {
    still_ = flying_ = 0.0f;
    if (engine::GameObject* zone = Require(pickup)) {
        zone->transform().SetPosition(where);
        zone->SetActive(true);
    }
    engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>();
    body->SetVelocity(glm::vec3(0.0f));
    body->SetUseGravity(false);
    // A kinematic body also makes Update return early until the next throw frees it.
    body->SetIsKinematic(true);
    transform().SetParent(hand_.Get());
    // Set after the parent, because both values are relative to the hand.
    transform().localPosition = handPosition_;
    transform().localRotation = handRotation_;
    gameObject().name = name_;
    gameObject().SetActive(false);
}
