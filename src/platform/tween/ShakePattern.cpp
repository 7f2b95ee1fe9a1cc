/*
 * Computes a shake's offset for a given progress without storing its path. The constructor fixes
 * an axis and a point count; Offset finds the two neighbouring points, has Point work out both
 * from the seed, and blends them. Nothing changes between calls, so progress may be asked for in
 * any order or repeated.
 */
#include "platform/tween/ShakePattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// A number in [0, 1) that depends only on the seed, the point and which of its draws this is.
float Draw(std::uint64_t seed, int point, int draw) {
    // Four keys are set aside per point, so draws 0 and 1 of one point never share a key with
    // another point's.
    const std::uint64_t key =
        Mix(seed) ^ Mix(static_cast<std::uint64_t>(point) * 4u + static_cast<std::uint64_t>(draw));
    // The shift leaves 24 bits, which a float holds exactly, so the largest result stays below 1.
    return static_cast<float>(Mix(key) >> 40) * (1.0f / 16777216.0f);
}

// vibrato shakes a second, at least one; capped so absurd settings cannot overflow.
int PointCount(float duration, int vibrato) {
    const float points = std::max(0.0f, duration) * static_cast<float>(std::max(vibrato, 0));
    return std::max(1, static_cast<int>(std::lround(std::min(points, 100000.0f))));
}

glm::vec3 UnitVector(float u, float v) {
    const float z = 2.0f * u - 1.0f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(kTwoPi * v), r * std::sin(kTwoPi * v), z};
}

}  // namespace

ShakePattern::ShakePattern(float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut,
                           std::uint64_t seed)
    : strength_(strength),
      axis_(UnitVector(Draw(seed, 0, 0), Draw(seed, 0, 1))),
      points_(PointCount(duration, vibrato)),
      randomness_(glm::radians(std::clamp(randomness, 0.0f, 180.0f))),
      fadeOut_(fadeOut),
      seed_(seed) {}

glm::vec3 ShakePattern::Point(int index) const {
    // Rest lies at index 0 and at points_ + 1; the draws of index 0 went into the axis.
    if (index <= 0 || index > points_) return glm::vec3(0.0f);
    // The helper must not be nearly parallel to the axis, or the cross product would be too short
    // to normalise.
    const glm::vec3 helper = std::abs(axis_.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 across = glm::normalize(glm::cross(axis_, helper));
    const glm::vec3 across2 = glm::cross(axis_, across);
    const float tilt = randomness_ * Draw(seed_, index, 0);
    const float around = kTwoPi * Draw(seed_, index, 1);
    glm::vec3 direction =
        std::cos(tilt) * axis_ + std::sin(tilt) * (std::cos(around) * across + std::sin(around) * across2);
    if (index % 2 == 0) direction = -direction;
    // With 4 points the factors are 0.8, 0.6, 0.4 and 0.2.
    const float fade = fadeOut_ ? 1.0f - static_cast<float>(index) / static_cast<float>(points_ + 1) : 1.0f;
    return direction * strength_ * fade;
}

glm::vec3 ShakePattern::Offset(float progress) const {
    const float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(points_ + 1);
    // At progress 1 the product is points_ + 1; holding the segment at points_ makes the blend end
    // fully on the closing rest point.
    const int segment = std::min(static_cast<int>(along), points_);
    return glm::mix(Point(segment), Point(segment + 1), along - static_cast<float>(segment));
}

}  // namespace engine
