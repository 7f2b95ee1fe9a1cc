#include "platform/physics/BoxCollider.h"

#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::Describe(TypeInfo<BoxCollider>& t) {
    t.inherit<Collider>().field("size", &BoxCollider::size, PositiveSize);
}

}  // namespace engine
