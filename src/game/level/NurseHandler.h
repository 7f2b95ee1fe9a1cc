#pragma once
// A pursuing figure that opens the doors in front of it: every frame a 2-unit ray along its
// forward axis opens a door tagged "Door" that it meets.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class NurseHandler : public engine::Component {
public:
    static inline engine::Ref<NurseHandler> instance;

    engine::Ref<engine::GameObject> ShakeCamera;

    void Awake() override { instance = this; }
    void Update() override { Raycasting(); }
    void Raycasting();

    static void Describe(engine::TypeInfo<NurseHandler>& t);
};
