#pragma once
// A sample or a balance held to -1..1, for values that may come from outside (a file, a setting).

namespace engine {

// NaN fails both comparisons and lands on 0.
constexpr float SignedUnit(float v) {
    return v > -1.0f ? (v < 1.0f ? v : 1.0f) : (v <= -1.0f ? -1.0f : 0.0f);
}

}  // namespace engine
