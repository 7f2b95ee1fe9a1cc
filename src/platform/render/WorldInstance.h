#pragma once
// What the world shader reads per drawn shape: its model matrix, colour and glow.
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

struct WorldInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f};

    static constexpr std::uint32_t kFirstLocation = 2;
    // Points the per-instance attributes at the bound array buffer, starting at instance `first`.
    static void Point(std::uint32_t first);
};

}  // namespace engine
