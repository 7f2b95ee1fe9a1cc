/*
 * Four float channels, opaque white by default, compared exactly without tolerance.
 */
#pragma once

namespace engine {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

}  // namespace engine
