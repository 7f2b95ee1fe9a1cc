#pragma once
// Moves its object's collider under gravity, forces and contacts. The body's pose is written
// back to the object's transform after every physics step; code that moves the transform itself
// (putting a thrown object back in the hand) moves the body with it.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

template <class T>
class TypeInfo;
struct PhysicsBody;

enum class ForceMode {
    Force,           // continuous: newtons, acts over the next physics step
    Impulse,         // at once: newton-seconds, changes the velocity by impulse / mass
    VelocityChange,  // at once, whatever the mass
    Acceleration,    // continuous, whatever the mass
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    // Moved only by its transform (code, tweens); pushes dynamic bodies, is not pushed.
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;          // linear damping per second, 0..1
    float angularDrag = 0.05f;  // angular damping per second, 0..1

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // The usual game-engine explosion: a push away from `explosionPosition` that falls off
    // linearly to nothing at `explosionRadius` (a radius of 0 pushes with full strength at any
    // distance). The direction is taken from a point `upwardsModifier` below the centre, which
    // lifts the body. See docs/physics-and-navigation.md.
    void AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetIsKinematic(bool kinematic);
    void SetUseGravity(bool gravity);
    // Stops all motion, as when an object is picked up again.
    void Sleep();
    // Where to draw the object this frame: between its poses after the last two physics steps, by
    // how far game time has run past the last one (frames and steps do not line up).
    glm::vec3 RenderPosition() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<Rigidbody>& t);

private:
    friend class PhysicsWorld;
    void ApplyTo(PhysicsBody& body);  // what was asked before the body existed

    PhysicsBody* body_ = nullptr;
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingImpulse_{0.0f};
    glm::vec3 pendingForce_{0.0f};
    glm::vec3 previousPosition_{0.0f};
    glm::vec3 steppedPosition_{0.0f};
};

}  // namespace engine
