#pragma once
// Triangles of level geometry in world space, as the navigation mesh is built from them.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Transform;

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    // A box meshed as polygons of its own: centre, axes and half extents, as for AddBox.
    struct Area {
        glm::vec3 centre;
        glm::mat3 axes;
        glm::vec3 half;
    };
    std::vector<Area> gates;   // doorways (NavGate)
    std::vector<Area> barred;  // places agents keep out of (NavObstacle), grown by the agent's radius

    // The box of `size` around `center` in the object's space, as it stands in the world now.
    static Area AreaOf(const Transform& t, const glm::vec3& size, const glm::vec3& center);

    // An oriented box: its centre, rotation (as a matrix's columns) and half extents.
    void AddBox(const glm::vec3& centre, const glm::mat3& axes, const glm::vec3& halfExtents);
    bool empty() const { return triangles.empty(); }

    // The boxes in groups that lie more than `gap` apart (horizontally) from every other group: places
    // nobody can walk between, such as a level and a courtyard far off, each meshed over its own area
    // instead of one grid over the empty ground between them. A gate or a barred place goes with the
    // island it stands in.
    std::vector<NavGeometry> Islands(float gap) const;
};

}  // namespace engine
