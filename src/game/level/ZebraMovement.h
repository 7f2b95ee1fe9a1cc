#pragma once
// An animal walking steadily to its target point.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {
template <class T>
class TypeInfo;
}

class ZebraMovement : public engine::Component {
public:
    engine::Ref<engine::Transform> Firstpoint;
    float speed = 0.0f;

    void Update() override;

    static void Describe(engine::TypeInfo<ZebraMovement>& t);
};
