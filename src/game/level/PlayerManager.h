#pragma once
// On the player's body: turns the tagged volumes the player enters and leaves into the level's
// events: the end point, the action buttons, doors, trap sounds, fire and the hammer.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider;
template <class T>
class TypeInfo;
}  // namespace engine

class PlayerManager : public engine::Component {
public:
    static inline engine::Ref<PlayerManager> instance;

    engine::Ref<engine::GameObject> playerHammer;

    void Awake() override { instance = this; }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Coroutine ActiveEndFadeInPanel();

    static void Describe(engine::TypeInfo<PlayerManager>& t);

private:
    void ReachEndPoint();
};
