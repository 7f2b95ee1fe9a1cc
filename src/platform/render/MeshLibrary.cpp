/*
 * Builds the box, plane, sphere, capsule and cylinder once and keeps them in a single vertex and
 * index buffer behind one vertex array. The constructor gathers all geometry in a Builder, noting
 * in ranges_ which stretch of indices belongs to which shape, and uploads it at the end. Meshes
 * have a fixed unit size: MeshScale gives the scale that brings one to a wanted size, and
 * HalfExtent gives its half size before scaling. Triangles wind counter-clockwise seen from
 * outside.
 */
#include "platform/render/MeshLibrary.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 20;  // round shapes: around
constexpr int kRings = 12;     // spheres and capsule caps: pole to pole

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Collects geometry for all the shapes in turn. Indices count from the start of the shared vertex
// list, not from the start of a shape, so they need no base vertex offset.
struct Builder {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(glm::vec3 p, glm::vec3 n) {
        vertices.push_back({p, n});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // Corners go round the perimeter, counter-clockwise from outside; the quad is split along a–c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
    // A face of the unit box: centre `n / 2`, spanned by u and v (counter-clockwise seen from outside).
    void Face(glm::vec3 n, glm::vec3 u, glm::vec3 v) {
        // u × v must equal n, or the face winds inwards. Each face adds its own four vertices, so
        // the box has 24 and its edges stay sharp instead of sharing normals.
        const glm::vec3 c = n * 0.5f;
        const std::uint32_t a = Add(c - u * 0.5f - v * 0.5f, n), b = Add(c + u * 0.5f - v * 0.5f, n),
                            d = Add(c + u * 0.5f + v * 0.5f, n), e = Add(c - u * 0.5f + v * 0.5f, n);
        Quad(a, b, d, e);
    }
    // A surface of revolution round +Y from rows of (radius, height, normal's radial and y parts).
    void Lathe(const std::vector<glm::vec4>& rows) {
        // Each row gets 21 vertices for 20 segments. The last lies on top of the first, so a + 1
        // closes the ring without wrapping the index. Rows must run bottom to top: the quads take
        // the lower row first, and the reverse order would turn the surface inside out.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (const glm::vec4& row : rows)
            for (int s = 0; s <= kSegments; ++s) {
                const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
                const glm::vec3 radial{std::sin(a), 0.0f, std::cos(a)};
                Add(radial * row.x + glm::vec3(0, row.y, 0), glm::normalize(radial * row.z + glm::vec3(0, row.w, 0)));
            }
        const std::uint32_t stride = kSegments + 1;
        for (std::uint32_t r = 0; r + 1 < rows.size(); ++r)
            for (std::uint32_t s = 0; s < kSegments; ++s) {
                const std::uint32_t a = first + r * stride + s;
                Quad(a, a + 1, a + stride + 1, a + stride);
            }
    }
    // A cap of a lathed solid: a fan at height y facing up (+1) or down (-1).
    void Disc(float y, float facing) {
        // The rim gets fresh vertices with a vertical normal instead of reusing the side's, which
        // point outwards; this keeps the cylinder's edge hard.
        const std::uint32_t centre = Add({0, y, 0}, {0, facing, 0});
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
            Add({0.5f * std::sin(a), y, 0.5f * std::cos(a)}, {0, facing, 0});
        }
        for (std::uint32_t s = 0; s < kSegments; ++s) {
            const std::uint32_t a = centre + 1 + s, b = a + 1;
            // The rim runs counter-clockwise seen from above, so a cap facing down swaps a and b
            // to face outwards.
            if (facing > 0)
                indices.insert(indices.end(), {centre, a, b});
            else
                indices.insert(indices.end(), {centre, b, a});
        }
    }
};

// Rows of a half sphere of radius 0.5 from its equator (at `y`) to its pole (`up` = +1 or -1).
void HalfSphere(std::vector<glm::vec4>& rows, float y, float up) {
    for (int r = 0; r <= kRings / 2; ++r) {
        // Seven rows in steps of 15°. For r = 2 the angle is 30°, giving radius 0.433 and height
        // 0.25 beyond y. Both caps come out equator first.
        const float a = kPi * 0.5f * static_cast<float>(r) / (kRings / 2);
        rows.push_back({0.5f * std::cos(a), y + up * 0.5f * std::sin(a), std::cos(a), up * std::sin(a)});
    }
}

}  // namespace

MeshLibrary::MeshLibrary() {
    Builder b;
    auto begin = [&] { return static_cast<std::uint32_t>(b.indices.size()); };
    // Call begin before adding a shape and finish right after it, since the range is whatever
    // indices were added in between: first index, then count.
    auto finish = [&](ShapeKind kind, std::uint32_t first) {
        ranges_[static_cast<int>(kind)] = {first, static_cast<std::uint32_t>(b.indices.size()) - first};
    };

    std::uint32_t first = begin();
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    b.Face(x, -z, y);
    b.Face(-x, z, y);
    b.Face(y, x, -z);
    b.Face(-y, x, z);
    b.Face(z, x, y);
    b.Face(-z, -x, y);
    finish(ShapeKind::Box, first);

    first = begin();
    // A single quad facing +Y, with no underside; with back-face culling on it disappears from
    // below.
    const std::uint32_t p0 = b.Add({-0.5f, 0, 0.5f}, y), p1 = b.Add({0.5f, 0, 0.5f}, y),
                        p2 = b.Add({0.5f, 0, -0.5f}, y), p3 = b.Add({-0.5f, 0, -0.5f}, y);
    b.Quad(p0, p1, p2, p3);
    finish(ShapeKind::Plane, first);

    // Lathe rows run bottom to top.
    std::vector<glm::vec4> rows;
    first = begin();
    for (int r = 0; r <= kRings; ++r) {
        // The angle goes from -90° at the bottom pole to +90° at the top in 13 rows, with the
        // equator at r = 6. On a sphere the normal is the position's direction, hence the same
        // cosine and sine without the 0.5.
        const float a = -kPi * 0.5f + kPi * static_cast<float>(r) / kRings;
        rows.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
    }
    b.Lathe(rows);
    finish(ShapeKind::Sphere, first);

    // The capsule's unit mesh is 2 high and 1 across: the caps stay round for a capsule twice as
    // high as it is wide, the usual figure and pillar.
    rows.clear();
    first = begin();
    HalfSphere(rows, -0.5f, -1.0f);
    // The lower cap was made from equator to pole, so it is reversed to start at the bottom. The
    // upper cap already runs upwards, and the quads between the two equator rows, at -0.5 and 0.5,
    // form the straight side.
    std::reverse(rows.begin(), rows.end());
    HalfSphere(rows, 0.5f, 1.0f);
    b.Lathe(rows);
    finish(ShapeKind::Capsule, first);

    // Two rows with a purely radial normal make the side; Disc closes the ends at the same
    // heights.
    rows = {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}};
    first = begin();
    b.Lathe(rows);
    b.Disc(0.5f, 1.0f);
    b.Disc(-0.5f, -1.0f);
    finish(ShapeKind::Cylinder, first);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array must be bound first, because it records the attribute layout and the index
    // buffer binding made below. That is why Bind alone is enough later.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(Vertex)), b.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    // Normals follow the position inside each Vertex, so their offset is the size of one vec3. The
    // pointer refers to the buffer bound to GL_ARRAY_BUFFER at the time of the call.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(sizeof(glm::vec3)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indices.size() * sizeof(std::uint32_t)),
                 b.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

MeshLibrary::~MeshLibrary() {
    // The GL context must still be current here.
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void MeshLibrary::Bind() const {
    glBindVertexArray(vao_);
}

// Round shapes take their width from size.x and ignore size.z, so they stay circular; a sphere
// ignores size.y too, and a plane has no height to scale. The capsule mesh is already 2 high, so a
// size of 1 by 3 scales y by 1.5, which also stretches its caps.
glm::vec3 MeshLibrary::MeshScale(ShapeKind kind, const glm::vec3& size) {
    switch (kind) {
        case ShapeKind::Plane:
            return {size.x, 1.0f, size.z};
        case ShapeKind::Sphere:
            return glm::vec3(size.x);
        case ShapeKind::Capsule:
            return {size.x, size.y / 2.0f, size.x};
        case ShapeKind::Cylinder:
            return {size.x, size.y, size.x};
        case ShapeKind::Box:
            break;
    }
    return size;
}

// Multiplied by MeshScale this gives half the final size: a capsule 3 high has scale 1.5 and half
// extent 1, so 1.5. The values must change together with the meshes built above.
glm::vec3 MeshLibrary::HalfExtent(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Plane:
            return {0.5f, 0.0f, 0.5f};
        case ShapeKind::Capsule:
            return {0.5f, 1.0f, 0.5f};
        case ShapeKind::Sphere:
        case ShapeKind::Cylinder:
        case ShapeKind::Box:
            break;
    }
    return glm::vec3(0.5f);
}

}  // namespace engine
