#pragma once
// A view into the scene. Switch it with the component's enabled flag; of all enabled cameras on
// active objects, the one with the highest depth renders.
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

    // The camera that renders now, or null. Of equal depths the one loaded last wins, as it
    // would be drawn over the others.
    static Camera* Rendering();

    static void Describe(TypeInfo<Camera>& t);
};

}  // namespace engine
