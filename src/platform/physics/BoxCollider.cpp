/*
 * Registers the box component and adds its size, checked by PositiveSize, to the fields that
 * colliders share.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/ColliderFields.h"

namespace engine {

HH_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Describe(TypeInfo<BoxCollider>& t) {
    DescribeCollider(t).field(HH_MEMBER(size), PositiveSize);
}

}  // namespace engine
