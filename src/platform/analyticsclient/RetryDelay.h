#pragma once
// The wait before delivery tries again after a failure: the first step, doubling up to the
// longest, each wait drawn between three quarters of its step and the whole step, so many
// devices that failed together do not come back together.
#include <chrono>
#include <random>

namespace engine::analytics {

class RetryDelay {
public:
    using Duration = std::chrono::milliseconds;

    RetryDelay(Duration first, Duration longest, unsigned seed);

    Duration Next();
    void Reset() { step_ = first_; }

private:
    Duration first_;
    Duration longest_;
    Duration step_;
    std::minstd_rand random_;
};

}  // namespace engine::analytics
