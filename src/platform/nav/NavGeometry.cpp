#include "platform/nav/NavGeometry.h"

namespace engine {

void NavGeometry::AddBox(const glm::vec3& centre, const glm::mat3& axes, const glm::vec3& half) {
    const int base = static_cast<int>(vertices.size() / 3);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        const glm::vec3 p = centre + axes * corner;
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
    }
    // Counter-clockwise seen from outside (Recast takes +Y-facing, counter-clockwise as walkable).
    static constexpr int kFaces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                          {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& f : kFaces) triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2]});
}

}  // namespace engine
