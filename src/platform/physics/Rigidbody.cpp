/*
 * Steers one body whether or not its Bullet object exists yet. While `body_` is null, velocity,
 * impulses and forces gather in the pending fields, and ApplyTo later hands them to a dynamic body
 * and clears them. Once `body_` is set, the same calls go straight to the btRigidBody. Enabling,
 * disabling or switching the kinematic or gravity flag does not patch the live body but has
 * PhysicsWorld rebuild the object's colliders.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {
namespace {

btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Valid only for a body whose `rigidbody` is set: otherwise `object` need not be a btRigidBody and
// the unchecked cast would be wrong.
btRigidBody& Rigid(PhysicsBody& body) {
    return *static_cast<btRigidBody*>(body.object.get());
}

}  // namespace

HH_REGISTER_COMPONENT(Rigidbody);

Rigidbody::~Rigidbody() {
    if (body_) body_->rigidbody = nullptr;  // the collider keeps its Bullet object until it goes
}

void Rigidbody::Describe(TypeInfo<Rigidbody>& t) {
    // An empty string accepts the value; NaN fails the comparison too and is refused.
    t.field(HH_MEMBER(mass), [](float m) { return m > 0.0f ? "" : std::string("expected a mass above 0"); })
        .field(HH_MEMBER(isKinematic))
        .field(HH_MEMBER(useGravity))
        .field(HH_MEMBER(drag))
        .field(HH_MEMBER(angularDrag));
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = engine().Find<PhysicsWorld>()) world->Rebuild(gameObject());
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = engine().Find<PhysicsWorld>()) world->Rebuild(gameObject());
}

void Rigidbody::ApplyTo(PhysicsBody& body) {
    if (isKinematic) return;
    btRigidBody& rigid = Rigid(body);
    // Velocity goes first because setting it overwrites, while the impulse adds to it: with mass
    // 2, velocity 1 and impulse 4 give 1 + 4 / 2 = 3.
    rigid.setLinearVelocity(Bt(pendingVelocity_));
    rigid.applyCentralImpulse(Bt(pendingImpulse_));
    rigid.applyCentralForce(Bt(pendingForce_));
    rigid.activate(true);
    pendingVelocity_ = pendingImpulse_ = pendingForce_ = glm::vec3(0.0f);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic) return;
    const float m = std::max(mass, 1e-4f);
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    // Bullet divides by mass, so the mass-independent modes multiply by it first: a VelocityChange
    // of 3 at mass 2 becomes an impulse of 6, which is 3 again.
    const glm::vec3 amount = mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration ? force * m : force;
    if (!body_) {
        (instant ? pendingImpulse_ : pendingForce_) += amount;
        return;
    }
    btRigidBody& rigid = Rigid(*body_);
    rigid.activate(true);
    if (instant)
        rigid.applyCentralImpulse(Bt(amount));
    else
        rigid.applyCentralForce(Bt(amount));
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    const glm::vec3 centre = transform().position();
    const float distance = glm::length(centre - explosionPosition);
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // At radius 10 and distance 4 the push keeps 0.6 of its strength. The distance is measured
    // from the real explosion position; only the direction uses the lowered one.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    glm::vec3 direction = centre - (explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(direction);
    // A centre right on the source has no direction, so it is pushed straight up instead of
    // dividing by zero.
    direction = length > 1e-6f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * explosionForce * falloff, mode);
}

glm::vec3 Rigidbody::velocity() const {
    // Before the body exists this is only the velocity that was set; waiting impulses are not
    // counted in.
    return body_ ? Glm(static_cast<const btRigidBody*>(body_->object.get())->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    Rigid(*body_).setLinearVelocity(Bt(v));
    Rigid(*body_).activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? Glm(static_cast<const btRigidBody*>(body_->object.get())->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic == kinematic) return;
    isKinematic = kinematic;
    if (body_) engine().Get<PhysicsWorld>().Rebuild(gameObject());
}

void Rigidbody::SetUseGravity(bool gravity) {
    if (useGravity == gravity) return;
    useGravity = gravity;
    if (body_) engine().Get<PhysicsWorld>().Rebuild(gameObject());
}

// Clears the waiting requests as well, so that nothing asked for earlier starts the body moving
// once it is made.
void Rigidbody::Sleep() {
    pendingVelocity_ = pendingImpulse_ = pendingForce_ = glm::vec3(0.0f);
    if (!body_) return;
    Rigid(*body_).setLinearVelocity(btVector3(0, 0, 0));
    Rigid(*body_).setAngularVelocity(btVector3(0, 0, 0));
    Rigid(*body_).clearForces();
}

glm::vec3 Rigidbody::RenderPosition() const {
    const glm::vec3 now = transform().position();
    // Moved since the last step (put back in the hand): no blending across the jump.
    if (isKinematic || glm::length(now - steppedPosition_) > 1e-4f) return now;
    // With previous height 1, current height 2 and a fraction of 0.25 the object is drawn at 1.25.
    return glm::mix(previousPosition_, now, time().fixedStepFraction);
}

}  // namespace engine
