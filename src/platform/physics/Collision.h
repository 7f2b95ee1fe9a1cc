#pragma once
// What OnCollisionEnter receives: the other side of the contact. The pointers are valid for the
// duration of the call.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Rigidbody* rigidbody = nullptr;    // its rigid body, or null for a fixed solid
    glm::vec3 contactPoint{0.0f};      // a world point of the contact
    glm::vec3 relativeVelocity{0.0f};  // the other's velocity minus the receiver's
};

}  // namespace engine
