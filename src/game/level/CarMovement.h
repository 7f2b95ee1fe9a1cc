#pragma once
// A vehicle driving steadily to its target point. Hitting an animal gives it an explosion push;
// reaching its stop marker ("point2") removes it and shows what replaces it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {
struct Collision;
template <class T>
class TypeInfo;
}  // namespace engine

class CarMovement : public engine::Component {
public:
    engine::Ref<engine::Transform> camera2;
    engine::Ref<engine::Transform> witch;
    engine::Ref<engine::Transform> Firstpoint;
    float speed = 0.0f;
    float radius = 5.0f;
    float power = 10.0f;

    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;

    static void Describe(engine::TypeInfo<CarMovement>& t);
};
