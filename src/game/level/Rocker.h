#pragma once
// Rocks its object to and fro about its own side-to-side axis, as a rocking horse left moving by
// someone who is no longer there. Game time drives it, so it stops with a pause.
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace engine {
template <class T>
class TypeInfo;
}

class Rocker : public engine::Component {
public:
    float degrees = 7.0f;  // the swing to each side
    float period = 2.4f;   // seconds for a swing there and back

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeInfo<Rocker>& t);

private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
};
