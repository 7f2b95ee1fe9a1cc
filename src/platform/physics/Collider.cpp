/*
 * Ties a collider's enabling, disabling and destruction to its body in the physics world, where
 * order numbers drawn from one atomic counter fix the sequence of reports.
 */
#include "platform/physics/Collider.h"

#include <atomic>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> nextOrder{1};

}  // namespace

Collider::Collider() : order_(nextOrder++) {}

Collider::~Collider() {
    // Detaches without exit reports, since the collider is already being torn down.
    if (body_)
        if (PhysicsWorld* world = engine().Find<PhysicsWorld>()) world->Detach(*this, false);
}

void Collider::OnEnable() {
    if (TakesPart()) engine().Get<PhysicsWorld>().Attach(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = engine().Find<PhysicsWorld>()) world->Detach(*this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* world = engine().Find<PhysicsWorld>()) world->Forget(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return body_ ? body_->rigidbody : nullptr;
}

// Scale is applied before rotation: with no shape offset, a center of (0, 1, 0) at scale 2 lies 2
// units along the object's rotated up axis.
glm::vec3 Collider::WorldCenter() const {
    const Transform& t = transform();
    const glm::vec3 offset = center + LocalShape().offset;
    return t.position() + t.rotation() * (offset * t.lossyScale());
}

std::string PositiveSize(const glm::vec3& size) {
    return size.x > 0.0f && size.y > 0.0f && size.z > 0.0f ? "" : "expected a size above 0 on every axis";
}

std::string PositiveLength(float length) {
    return length > 0.0f ? "" : "expected a length above 0";
}

}  // namespace engine
