#pragma once
// A place agents keep out of: its box (`size` around `center`, in its object's space) is meshed as
// polygons of its own, grown by the agent's radius, which no agent plans through, stands on or is
// steered onto. The player's own way (Navigation::FindPath) still crosses it: nothing stops a body
// there. The box is read when the mesh is built; one that comes or goes rebuilds the mesh.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/nav/NavGeometry.h"

namespace engine {

template <class T>
class TypeInfo;

class NavObstacle : public Component {
public:
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};

    // The box in the world, as the object stands now.
    NavGeometry::Area area() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<NavObstacle>& t);
};

}  // namespace engine
