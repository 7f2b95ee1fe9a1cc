/*
 * Registers the cylinder component and its fields, where radius and height must be positive.
 */
#include "platform/physics/CylinderCollider.h"

#include "platform/physics/ColliderFields.h"

namespace engine {

HH_REGISTER_COMPONENT(CylinderCollider);

void CylinderCollider::Describe(TypeInfo<CylinderCollider>& t) {
    DescribeUpright(t);
}

}  // namespace engine
