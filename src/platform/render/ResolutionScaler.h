#pragma once
// Chooses the lit pass's scale from measured frame times, so a heavy view keeps the frame rate
// instead of the resolution: a few frames in a row over the 60 Hz budget step the scale down; a
// long run of frames well inside it steps it back up. The gap between the two thresholds and the
// long wait before stepping up keep it from see-sawing. No clock of its own: fed frame times.
#include <array>

namespace engine {

class ResolutionScaler {
public:
    // Fractions of the window's size, sharpest first; the last one keeps signs and faces readable.
    static constexpr std::array<float, 4> kSteps{0.5f, 0.42f, 0.35f, 0.3f};
    static constexpr float kBudgetSeconds = 1.0f / 60.0f;
    static constexpr int kSlowFramesToStepDown = 3;
    // A step up costs about 1.4 times the lit pixels: only a frame with that much room counts.
    static constexpr float kHeadroom = 0.7f;
    static constexpr int kFastFramesToStepUp = 90;

    // One frame's work (step, draw, present; no waiting for the display); returns the scale for
    // the next frame.
    float Update(float frameSeconds);
    float scale() const { return kSteps[static_cast<std::size_t>(step_)]; }

private:
    int step_ = 0;
    int slow_ = 0;
    int fast_ = 0;
};

}  // namespace engine
