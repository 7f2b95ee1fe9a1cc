#pragma once
// A doorway on the navigation mesh. Its box (`size` around `center`, in its object's space as the
// object stands when first enabled) is meshed as polygons of its own, and those are shut to agents
// that do not pass gates for as long as the object stands where it started: a closed door stops a
// figure that cannot open it, both in path planning and in the crowd. Once the object has turned or
// moved away from that pose (the door was opened) the way is open to everyone.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace engine {

template <class T>
class TypeInfo;

class NavGate : public Component {
public:
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};

    // The box in the world, as the gate stood when first enabled.
    glm::vec3 worldCentre() const { return worldCentre_; }
    glm::mat3 worldAxes() const { return worldAxes_; }
    glm::vec3 halfExtents() const { return half_; }
    bool open() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<NavGate>& t);

private:
    bool captured_ = false;
    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 worldCentre_{0.0f};
    glm::mat3 worldAxes_{1.0f};
    glm::vec3 half_{0.5f};
};

}  // namespace engine
