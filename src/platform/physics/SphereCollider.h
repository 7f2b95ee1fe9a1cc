#pragma once
// A ball of `radius` around the centre.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape LocalShape() const override { return {ColliderShape::Kind::Sphere, glm::vec3(radius * 2.0f)}; }
    static void Describe(TypeInfo<SphereCollider>& t);
};

}  // namespace engine
