#include "platform/physics/CylinderCollider.h"

#include "platform/physics/ColliderFields.h"

namespace engine {

HH_REGISTER_COMPONENT(CylinderCollider);

void CylinderCollider::Describe(TypeInfo<CylinderCollider>& t) {
    DescribeCollider(t).field(HH_MEMBER(radius), PositiveLength).field(HH_MEMBER(height), PositiveLength);
}

}  // namespace engine
