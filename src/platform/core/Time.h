#pragma once
// Frame time. Game time advances by the unscaled frame time times the global time scale.
#include <cstdint>

namespace engine {

struct Time {
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline std::uint64_t frameCount = 0;
    // Longest unscaled frame the loop accepts (0: no clamp, as in scripted runs).
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static constexpr float fixedDeltaTime = 0.02f;

    static void Reset();
};

}  // namespace engine
