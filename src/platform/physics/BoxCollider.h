#pragma once
// A box volume: `size` is its full extent along the object's local axes.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    ColliderShape LocalShape() const override { return {ColliderShape::Kind::Box, size}; }
    static void Describe(TypeInfo<BoxCollider>& t);
};

}  // namespace engine
