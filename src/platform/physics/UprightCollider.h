#pragma once
// A round solid standing along the object's local Y: `radius` and `height` (the whole length).
#include "platform/physics/Collider.h"

namespace engine {

template <ColliderShape::Kind K>
class UprightCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    ColliderShape LocalShape() const override { return {K, glm::vec3(radius * 2.0f, height, radius * 2.0f)}; }
};

}  // namespace engine
