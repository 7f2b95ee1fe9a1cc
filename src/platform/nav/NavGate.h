#pragma once
// A doorway on the navigation mesh. Its box (`size` around `center`, in its object's space as the
// object stands when first enabled) is meshed as polygons of its own, and those are shut to agents
// that do not pass gates for as long as the object stands where it started: a closed door stops a
// figure that cannot open it, both in path planning and in the crowd. Once the object has turned or
// moved away from that pose (the door was opened) the way is open to everyone.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/nav/NavGeometry.h"

namespace engine {

template <class T>
class TypeInfo;

class NavGate : public Component {
public:
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};

    // The box in the world, as the gate stood when first enabled.
    const NavGeometry::Area& area() const { return area_; }
    bool open() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<NavGate>& t);

private:
    bool captured_ = false;
    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    NavGeometry::Area area_{glm::vec3(0.0f), glm::mat3(1.0f), glm::vec3(0.5f)};
};

}  // namespace engine
