/*
 * Counts slow and fast frames in a row and moves through the table of scales one step at a time.
 */
#include "platform/render/ResolutionScaler.h"

namespace engine {

float ResolutionScaler::Update(float frameSeconds) {
    // A frame between the two thresholds clears both runs.
    slow_ = frameSeconds > kBudgetSeconds ? slow_ + 1 : 0;
    fast_ = frameSeconds < kBudgetSeconds * kHeadroom ? fast_ + 1 : 0;
    constexpr int kLast = static_cast<int>(kSteps.size()) - 1;
    if (slow_ >= kSlowFramesToStepDown && step_ < kLast) {
        ++step_;
        slow_ = fast_ = 0;
    } else if (fast_ >= kFastFramesToStepUp && step_ > 0) {
        --step_;
        slow_ = fast_ = 0;
    }
    return scale();
}

}  // namespace engine
