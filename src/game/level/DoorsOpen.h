#pragma once
// A door, drawer or safe lid that opens: DoorOpen() moves or turns it to its open pose with a
// tween. A door marked autoOpen also opens when an object tagged "break" enters it after a throw.
// It creaks from where it stands the first time it opens: through its own SpatialSound, or, on a
// hinged one placed without one, through one it gives itself with the clip registry's DoorOpen.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider;
class SpatialSound;
template <class T>
class TypeInfo;
}  // namespace engine

class DoorsOpen : public engine::Component {
public:
    static inline engine::Ref<DoorsOpen> instance;

    glm::vec3 OpenValue{0.0f};
    bool NeedRotation = false;
    bool autoOpen = false;
    float duration = 2.0f;

    void Awake() override;
    void DoorOpen();
    // True once DoorOpen has been called: the door is open or opening.
    bool opened() const { return opened_; }
    // The impact rule: the thrown object ("break") opens an autoOpen door once a throw happened.
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeInfo<DoorsOpen>& t);

private:
    engine::SpatialSound* creak_ = nullptr;
    bool opened_ = false;
};
