/*
 * Registers the sphere collider as a component and describes its radius, checked by
 * PositiveLength.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/ColliderFields.h"

namespace engine {

HH_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Describe(TypeInfo<SphereCollider>& t) {
    DescribeCollider(t).field(HH_MEMBER(radius), PositiveLength);
}

}  // namespace engine
