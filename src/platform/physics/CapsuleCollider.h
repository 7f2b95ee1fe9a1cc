#pragma once
// An upright capsule: `height` is its whole length, caps included (at least the diameter).
#include "platform/physics/UprightCollider.h"

namespace engine {

class CapsuleCollider : public UprightCollider<ColliderShape::Kind::Capsule> {
public:
    static void Describe(TypeInfo<CapsuleCollider>& t);
};

}  // namespace engine
