#pragma once
// A pursuing figure that opens the doors in front of it: every frame a 2-unit ray along its
// forward axis opens a door tagged "Door" that it meets. It may sit on the figure or on a child
// (at chest height, where the ray meets the doorway); the figure's NavAgent then plans its ways
// through closed doors, which a figure without it cannot pass.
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

    void Awake() override;
    void Update() override { Raycasting(); }
    void Raycasting();

    static void Describe(engine::TypeInfo<NurseHandler>& t);
};
