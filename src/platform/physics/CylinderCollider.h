#pragma once
// An upright cylinder of `radius` and `height`.
#include "platform/physics/Collider.h"

namespace engine {

class CylinderCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    ColliderShape LocalShape() const override {
        return {ColliderShape::Kind::Cylinder, glm::vec3(radius * 2.0f, height, radius * 2.0f)};
    }
    static void Describe(TypeInfo<CylinderCollider>& t);
};

}  // namespace engine
