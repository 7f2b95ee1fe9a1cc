/*
 * Returns the current step less a random cut of up to a quarter, after storing the next step.
 */
#include "platform/analyticsclient/RetryDelay.h"

#include <algorithm>

namespace engine::analytics {

// A longest wait below the first is raised to it, so steps never shrink.
RetryDelay::RetryDelay(Duration first, Duration longest, unsigned seed)
    : first_(first), longest_(std::max(first, longest)), step_(first), random_(seed) {}

RetryDelay::Duration RetryDelay::Next() {
    const Duration step = step_;
    // With 1 s and 5 s the steps run 1, 2, 4, 5, 5.
    step_ = std::min(step_ * 2, longest_);
    std::uniform_int_distribution<Duration::rep> jitter(0, step.count() / 4);
    return step - Duration(jitter(random_));
}

}  // namespace engine::analytics
