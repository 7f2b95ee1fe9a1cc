#pragma once
// An enemy's hit volume: the player touching it switches to the fallen view and fails the level
// 3 s later.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider;
template <class T>
class TypeInfo;
}  // namespace engine

class Enemyhit : public engine::Component {
public:
    engine::Ref<engine::GameObject> downcam;
    engine::Ref<engine::GameObject> playercam;
    engine::Ref<engine::GameObject> cube;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void failed();

    static void Describe(engine::TypeInfo<Enemyhit>& t);
};
