/*
 * Picks the camera to render by walking the current engine's objects afresh on each call, so
 * changes to depth or the enabled flag count at once.
 */
#include "platform/ui/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(Camera);

void Camera::Describe(TypeInfo<Camera>& t) {
    t.field(HH_MEMBER(depth))
        .field(HH_MEMBER(fieldOfView))
        .field(HH_MEMBER(nearClipPlane))
        .field(HH_MEMBER(farClipPlane));
}

Camera* Camera::Rendering() {
    if (!Engine::HasCurrent()) return nullptr;
    Camera* best = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        for (const auto& c : o.components()) {
            auto* camera = dynamic_cast<Camera*>(c.get());
            // With depths 0, 1 and 1 the third camera wins, because an equal depth replaces the
            // earlier find.
            if (camera && camera->isActiveAndEnabled() && (!best || camera->depth >= best->depth)) best = camera;
        }
    });
    return best;
}

}  // namespace engine
