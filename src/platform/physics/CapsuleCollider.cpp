#include "platform/physics/CapsuleCollider.h"

#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& t) {
    t.inherit<Collider>()
        .field("radius", &CapsuleCollider::radius, PositiveLength)
        .field("height", &CapsuleCollider::height, PositiveLength);
}

}  // namespace engine
