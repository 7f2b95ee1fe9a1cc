#pragma once
// An upright capsule: `height` is its whole length, caps included (at least the diameter).
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    ColliderShape LocalShape() const override {
        return {ColliderShape::Kind::Capsule, glm::vec3(radius * 2.0f, height, radius * 2.0f)};
    }
    static void Describe(TypeInfo<CapsuleCollider>& t);
};

}  // namespace engine
