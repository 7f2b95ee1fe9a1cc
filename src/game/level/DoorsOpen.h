#pragma once
// A door, drawer or safe lid that opens: DoorOpen() moves or turns it to its open pose with a
// tween. A door marked autoOpen also opens when an object tagged "break" enters it after a throw.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class DoorsOpen : public engine::Component {
public:
    static inline engine::Ref<DoorsOpen> instance;

    glm::vec3 OpenValue{0.0f};
    bool NeedRotation = false;
    bool autoOpen = false;
    float duration = 2.0f;

    void Awake() override { instance = this; }
    void DoorOpen();

    static void Describe(engine::TypeInfo<DoorsOpen>& t);
};
