/*
 * Registers the capsule component, whose fields all come from the description shared by upright
 * colliders.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/ColliderFields.h"

namespace engine {

HH_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& t) {
    DescribeUpright(t);
}

}  // namespace engine
