#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/ColliderFields.h"

namespace engine {

HH_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& t) {
    DescribeCollider(t).field(HH_MEMBER(radius), PositiveLength).field(HH_MEMBER(height), PositiveLength);
}

}  // namespace engine
