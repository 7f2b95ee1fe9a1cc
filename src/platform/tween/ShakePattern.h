#pragma once
// The offsets of a position shake: it leaves the rest position, visits `vibrato` points a second
// and comes back to rest at the end. Each point lies on the side opposite the last one, turned
// away from the shake's axis by up to `randomness` degrees (0: back and forth along one line,
// 180: anywhere); with fade-out the points shrink linearly towards the end. The same seed gives
// the same shake, so scripted runs repeat exactly.
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class ShakePattern {
public:
    ShakePattern() = default;
    ShakePattern(float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut, std::uint64_t seed);

    // progress 0..1 over the whole shake; 0 and 1 are the rest position.
    glm::vec3 Offset(float progress) const;

private:
    glm::vec3 Point(int index) const;

    glm::vec3 strength_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    int points_ = 0;
    float randomness_ = 0.0f;  // radians
    bool fadeOut_ = true;
    std::uint64_t seed_ = 0;
};

}  // namespace engine
