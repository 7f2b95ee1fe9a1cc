#pragma once
// The five shape kinds as unit meshes in one vertex buffer, uploaded once: a shape is drawn as its
// kind's mesh scaled to its size. Positions and normals only; materials project their textures
// from world space, so a long wall and a small box show the same grain.
#include <array>
#include <cstdint>

#include "platform/geometry/Shape.h"

namespace engine {

struct MeshRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class MeshLibrary {
public:
    static constexpr int kKinds = 5;

    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Binds the shared vertex array; the per-shape attributes (locations 2 and up) are the
    // caller's to point at its instance buffer.
    void Bind() const;
    const MeshRange& Range(ShapeKind kind) const { return ranges_[static_cast<int>(kind)]; }
    // The scale that turns a kind's unit mesh into a shape of `size`.
    static glm::vec3 MeshScale(ShapeKind kind, const glm::vec3& size);
    // Half the size of a kind's unit mesh along each axis, about its centre.
    static glm::vec3 HalfExtent(ShapeKind kind);

private:
    std::array<MeshRange, kKinds> ranges_{};
    std::uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace engine
