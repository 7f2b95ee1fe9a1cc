#pragma once
// The fields every collider type registers, for each concrete type's Describe.
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

template <class T>
TypeInfo<T>& DescribeCollider(TypeInfo<T>& t) {
    return t.field(HH_MEMBER(isTrigger)).field(HH_MEMBER(center));
}

template <class T>
TypeInfo<T>& DescribeUpright(TypeInfo<T>& t) {
    return DescribeCollider(t).field(HH_MEMBER(radius), PositiveLength).field(HH_MEMBER(height), PositiveLength);
}

}  // namespace engine
