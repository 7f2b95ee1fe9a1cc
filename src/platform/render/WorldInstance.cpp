/*
 * Lays out six vec4 attributes, locations 2 to 7, that advance once per instance.
 */
#include "platform/render/WorldInstance.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

// Needs the mesh's vertex array and the instance buffer bound. The start goes into the pointers:
// at 96 bytes each, instance 10 begins at byte 960.
void WorldInstance::Point(std::uint32_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(WorldInstance));
    const std::size_t base = first * sizeof(WorldInstance);
    auto attribute = [&](GLuint location, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
        glVertexAttribDivisor(location, 1);
    };
    // A matrix attribute fills four locations, one per column.
    for (GLuint column = 0; column < 4; ++column)
        attribute(kFirstLocation + column, offsetof(WorldInstance, model) + column * sizeof(glm::vec4));
    attribute(kFirstLocation + 4, offsetof(WorldInstance, color));
    attribute(kFirstLocation + 5, offsetof(WorldInstance, emission));
}

}  // namespace engine
