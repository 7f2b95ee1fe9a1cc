#include "platform/physics/SphereCollider.h"

#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::Describe(TypeInfo<SphereCollider>& t) {
    t.inherit<Collider>().field("radius", &SphereCollider::radius, PositiveLength);
}

}  // namespace engine
