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

    Camera() = default;
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // The camera of the engine's that renders now, or null. Of equal depths the one loaded last
    // wins, as it would be drawn over the others.
    static Camera* Rendering(Engine& engine);

    static void Describe(TypeInfo<Camera>& t);

    // Every live camera of one engine in creation (load) order, so finding the rendering one, which
    // the renderer and every positional sound do each frame, walks the cameras rather than every
    // object. A service of the engine's.
    struct Live {
        std::vector<Camera*> cameras;
    };

private:
    void OnAttach() override;

    Live* live_ = nullptr;  // the engine's list, once attached
};

}  // namespace engine
