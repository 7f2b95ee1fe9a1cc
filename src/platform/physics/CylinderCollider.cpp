#include "platform/physics/CylinderCollider.h"

#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(CylinderCollider);

void CylinderCollider::Describe(TypeInfo<CylinderCollider>& t) {
    t.inherit<Collider>()
        .field("radius", &CylinderCollider::radius, PositiveLength)
        .field("height", &CylinderCollider::height, PositiveLength);
}

}  // namespace engine
