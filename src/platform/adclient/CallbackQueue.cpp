#include "platform/adclient/CallbackQueue.h"

namespace engine::ads {

namespace {
// A fixed step summed in floating point lands just under the due time.
constexpr double kDueTolerance = 1e-6;
}  // namespace

void CallbackQueue::Post(double dueSeconds, std::function<void()> callback) {
    pending_.emplace(std::pair{dueSeconds, nextSequence_++}, std::move(callback));
}

void CallbackQueue::DeliverDue(double nowSeconds) {
    const std::uint64_t mark = nextSequence_;
    for (;;) {
        // Rescan from the front each time: a callback may post or clear.
        auto next = pending_.begin();
        while (next != pending_.end() && next->first.first <= nowSeconds + kDueTolerance && next->first.second >= mark)
            ++next;
        if (next == pending_.end() || next->first.first > nowSeconds + kDueTolerance) return;
        std::function<void()> callback = std::move(next->second);
        pending_.erase(next);
        callback();
    }
}

}  // namespace engine::ads
