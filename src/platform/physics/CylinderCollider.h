#pragma once
// An upright cylinder of `radius` and `height`.
#include "platform/physics/UprightCollider.h"

namespace engine {

class CylinderCollider : public UprightCollider<ColliderShape::Kind::Cylinder> {
public:
    static void Describe(TypeInfo<CylinderCollider>& t);
};

}  // namespace engine
