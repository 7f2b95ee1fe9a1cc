#pragma once
// One engine's frame time. Game time advances by the unscaled frame time times the time scale.
#include <cstdint>

namespace engine {

struct Time {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::uint64_t frameCount = 0;
    // Longest unscaled frame the loop accepts (0: no clamp, as in scripted runs).
    float maximumDeltaTime = 1.0f / 3.0f;
    static constexpr float fixedDeltaTime = 0.02f;
    // Physics steps one frame may run; a longer frame drops the rest instead of spiralling.
    static constexpr int maximumFixedSteps = 8;
    // How far game time has run past the last physics step, in steps (0..1): for drawing moving
    // bodies between their last two poses.
    float fixedStepFraction = 0.0f;
};

}  // namespace engine
