#pragma once
// Triangles of level geometry in world space, as the navigation mesh is built from them.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    // Doorways meshed as polygons of their own (NavGate): centre, axes and half extents, as for boxes.
    struct Gate {
        glm::vec3 centre;
        glm::mat3 axes;
        glm::vec3 half;
    };
    std::vector<Gate> gates;

    // An oriented box: its centre, rotation (as a matrix's columns) and half extents.
    void AddBox(const glm::vec3& centre, const glm::mat3& axes, const glm::vec3& halfExtents);
    bool empty() const { return triangles.empty(); }

    // The boxes in groups that lie more than `gap` apart (horizontally) from every other group: places
    // nobody can walk between, such as a level and a courtyard far off, each meshed over its own area
    // instead of one grid over the empty ground between them. A gate goes with the island it stands in.
    std::vector<NavGeometry> Islands(float gap) const;
};

}  // namespace engine
