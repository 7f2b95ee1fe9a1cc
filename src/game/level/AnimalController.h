#pragma once
// An animal that attacks the player who comes into its volume, and fails the level.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Camera;
class Collider;
template <class T>
class TypeInfo;
}  // namespace engine

class AnimalController : public engine::Component {
public:
    static inline engine::Ref<AnimalController> instance;

    engine::Ref<engine::Camera> Cam;

    void Awake() override { instance = this; }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeInfo<AnimalController>& t);

private:
    void Animate(bool attack);

    engine::Ref<engine::Animator> anim;
};
