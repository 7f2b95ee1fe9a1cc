#pragma once
// A view into the scene. Switch it with the component's enabled flag; of all enabled cameras on
// active objects, the one with the highest depth renders.
#include <vector>

#include "platform/core/Component.h"

namespace engine {

template <class T>
class TypeInfo;

class Camera : public Component {
public:
    float depth = 0.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // The camera that renders now, or null. Of equal depths the one loaded last wins, as it
    // would be drawn over the others.
    static Camera* Rendering();

    static void Describe(TypeInfo<Camera>& t);

private:
    // Every live camera in creation (load) order, so finding the rendering one, which the renderer and
    // every positional sound do each frame, walks the cameras rather than every object.
    static std::vector<Camera*>& Live();
};

}  // namespace engine
