/*
 * Collects boxes as triangles and splits them into groups that lie apart on the ground. AddBox
 * writes eight vertices and twelve triangles per box, and Islands relies on that fixed layout to
 * find a box by its number, so geometry appended in another shape would break it. Islands leaves
 * its source unchanged and returns copies, with gates and barred areas handed to the group they
 * stand in.
 */
#include "platform/nav/NavGeometry.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Transform.h"

namespace engine {
namespace {

constexpr int kBoxVertices = 8;
constexpr int kBoxTriangles = 12;

}  // namespace

NavGeometry::Area NavGeometry::AreaOf(const Transform& t, const glm::vec3& size, const glm::vec3& center) {
    // The half extents are made absolute, so a mirroring (negative) scale still gives a positive
    // box.
    return {glm::vec3(t.LocalToWorld() * glm::vec4(center, 1.0f)), glm::mat3_cast(t.rotation()),
            glm::abs(size * t.lossyScale()) * 0.5f};
}

void NavGeometry::AddBox(const glm::vec3& centre, const glm::mat3& axes, const glm::vec3& half) {
    const int base = static_cast<int>(vertices.size() / 3);
    for (int i = 0; i < kBoxVertices; ++i) {
        // Bits 0, 1 and 2 of i pick the +x, +y and +z sides: corner 5 is (+x, -y, +z). The face
        // table below depends on this numbering.
        const glm::vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        const glm::vec3 p = centre + axes * corner;
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
    }
    // Counter-clockwise seen from outside (Recast takes +Y-facing, counter-clockwise as walkable).
    static constexpr int kFaces[kBoxTriangles][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                                     {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& f : kFaces) triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2]});
}

std::vector<NavGeometry> NavGeometry::Islands(float gap) const {
    const std::size_t boxes = vertices.size() / (3 * kBoxVertices);
    // Each box's footprint on the ground, grown by half the gap on every side.
    std::vector<glm::vec4> footprint(boxes);
    for (std::size_t b = 0; b < boxes; ++b) {
        glm::vec4 f(1e30f, 1e30f, -1e30f, -1e30f);  // min x, min z, max x, max z
        for (int v = 0; v < kBoxVertices; ++v) {
            const float* p = &vertices[(b * kBoxVertices + static_cast<std::size_t>(v)) * 3];
            f = {std::min(f.x, p[0]), std::min(f.y, p[2]), std::max(f.z, p[0]), std::max(f.w, p[2])};
        }
        // With a gap of 1, boxes 0.8 apart grow by 0.5 each and overlap, so they share an island.
        footprint[b] = f + glm::vec4(-gap, -gap, gap, gap) * 0.5f;
    }
    std::vector<std::size_t> group(boxes);
    std::iota(group.begin(), group.end(), std::size_t{0});
    // Follows parents to the box that stands for the group, halving the path on the way so later
    // lookups are short.
    const auto root = [&](std::size_t b) {
        while (group[b] != b) b = group[b] = group[group[b]];
        return b;
    };
    // Swept west to east: a box meets only the boxes that start before it ends, so a level of tens of
    // thousands of boxes groups in a moment instead of comparing every pair.
    std::vector<std::size_t> byWest(boxes);
    std::iota(byWest.begin(), byWest.end(), std::size_t{0});
    std::sort(byWest.begin(), byWest.end(),
              [&](std::size_t a, std::size_t b) { return footprint[a].x < footprint[b].x; });
    for (std::size_t i = 0; i < boxes; ++i) {
        const glm::vec4& fa = footprint[byWest[i]];
        for (std::size_t j = i + 1; j < boxes && footprint[byWest[j]].x <= fa.z; ++j) {
            const glm::vec4& fb = footprint[byWest[j]];
            // Touching edges count as meeting. Height is not compared, so a box above another
            // joins its group.
            if (fa.y <= fb.w && fb.y <= fa.w) group[root(byWest[i])] = root(byWest[j]);
        }
    }
    std::vector<NavGeometry> islands;
    // The value `boxes` marks a root that has no island yet; no island index can reach it.
    std::vector<std::size_t> islandOf(boxes, boxes);
    for (std::size_t b = 0; b < boxes; ++b) {
        std::size_t& island = islandOf[root(b)];
        if (island == boxes) {
            island = islands.size();
            islands.emplace_back();
        }
        NavGeometry& into = islands[island];
        const int base = static_cast<int>(into.vertices.size() / 3);
        const int from = static_cast<int>(b) * kBoxVertices;
        into.vertices.insert(into.vertices.end(), vertices.begin() + from * 3,
                             vertices.begin() + (from + kBoxVertices) * 3);
        // Indices move from the source numbering to the island's: for box 5 as the island's
        // second, index 42 becomes 42 - 40 + 8 = 10.
        for (int t = 0; t < kBoxTriangles * 3; ++t)
            into.triangles.push_back(triangles[b * kBoxTriangles * 3 + static_cast<std::size_t>(t)] - from + base);
    }
    const auto assign = [&](const std::vector<Area>& areas, std::vector<Area> NavGeometry::*into) {
        // An area goes to the first box whose grown footprint holds its centre, and so to one
        // island at most; an area outside every footprint is dropped.
        for (const Area& area : areas)
            for (std::size_t b = 0; b < boxes; ++b) {
                const glm::vec4& f = footprint[b];
                if (area.centre.x < f.x || area.centre.x > f.z || area.centre.z < f.y || area.centre.z > f.w) continue;
                (islands[islandOf[root(b)]].*into).push_back(area);
                break;
            }
    };
    assign(gates, &NavGeometry::gates);
    assign(barred, &NavGeometry::barred);
    return islands;
}

}  // namespace engine
