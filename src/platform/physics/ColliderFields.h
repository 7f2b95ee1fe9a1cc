#pragma once
// The fields every collider type registers, for each concrete type's Describe.
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

template <class T>
TypeInfo<T>& DescribeCollider(TypeInfo<T>& t) {
    return t.field(HH_MEMBER(isTrigger)).field(HH_MEMBER(center));
}

}  // namespace engine
