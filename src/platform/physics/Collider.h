#pragma once
// A solid or trigger volume on a game object. While the component is enabled and its object is
// active in hierarchy it takes part in physics: blocks movement, is found by rays, and (as a
// trigger) reports bodies entering and leaving. Subclasses say what solid it is.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

template <class T>
class TypeInfo;
class Rigidbody;
struct PhysicsBody;

// The solid in the object's local space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder };
    Kind kind = Kind::Box;
    glm::vec3 size{1.0f};    // box: full extents; sphere: x is the diameter; capsule, cylinder: x diameter, y height
    glm::vec3 offset{0.0f};  // of the solid's centre from the collider's centre
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger blocks nothing; bodies pass through it and it reports them.
    bool isTrigger = false;
    // Offset of the solid from the object's origin, in local space.
    glm::vec3 center{0.0f};

    virtual ColliderShape LocalShape() const = 0;

    // The rigid body this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;
    // The world-space centre of the solid.
    glm::vec3 WorldCenter() const;

    // Creation order: trigger and collision reports go out in this order.
    std::uint64_t order() const { return order_; }
    bool inWorld() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Placed once when enabled and never followed afterwards (still level geometry).
    virtual bool IsFixedGeometry() const { return false; }
    // False keeps this collider out of the physics world (a shape that is only drawn).
    virtual bool TakesPart() const { return true; }
    PhysicsBody* physicsBody() const { return body_; }

private:
    friend class PhysicsWorld;
    PhysicsBody* body_ = nullptr;
    std::uint64_t order_;
};

// A positive size check for the registered fields of colliders and shapes.
std::string PositiveSize(const glm::vec3& size);
std::string PositiveLength(float length);

}  // namespace engine
