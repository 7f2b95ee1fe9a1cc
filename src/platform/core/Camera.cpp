#include "platform/core/Camera.h"

#include <algorithm>

#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(Camera);

void Camera::Describe(TypeInfo<Camera>& t) {
    t.field(HH_MEMBER(depth))
        .field(HH_MEMBER(fieldOfView))
        .field(HH_MEMBER(nearClipPlane))
        .field(HH_MEMBER(farClipPlane));
}

std::vector<Camera*>& Camera::Live() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera::Camera() {
    Live().push_back(this);
}

Camera::~Camera() {
    auto& cameras = Live();
    cameras.erase(std::find(cameras.begin(), cameras.end(), this));
}

Camera* Camera::Rendering() {
    Camera* best = nullptr;
    for (Camera* camera : Live())
        if (camera->isActiveAndEnabled() && (!best || camera->depth >= best->depth)) best = camera;
    return best;
}

}  // namespace engine
