/*
 * Keeps a per-engine list of cameras, which OnAttach joins and the destructor leaves, and picks
 * the rendering camera from it.
 */
#include "platform/core/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(Camera);

void Camera::Describe(TypeInfo<Camera>& t) {
    t.field(HH_MEMBER(depth))
        .field(HH_MEMBER(fieldOfView))
        .field(HH_MEMBER(nearClipPlane))
        .field(HH_MEMBER(farClipPlane));
}

void Camera::OnAttach() {
    live_ = &engine().Get<Live>();
    live_->cameras.push_back(this);
}

// The engine's services outlive its components, so the list is still there.
Camera::~Camera() {
    // A camera that was never attached is in no list.
    if (!live_) return;
    auto& cameras = live_->cameras;
    cameras.erase(std::find(cameras.begin(), cameras.end(), this));
}

Camera* Camera::Rendering(Engine& engine) {
    Camera* best = nullptr;
    // With `>=` a later camera wins a tie: depths 0, 1, 1 give the third.
    for (Camera* camera : engine.Get<Live>().cameras)
        if (camera->isActiveAndEnabled() && (!best || camera->depth >= best->depth)) best = camera;
    return best;
}

}  // namespace engine
