#pragma once
// Callbacks waiting for their due time, delivered in (due time, posting order).
// Draining runs only what was posted before the drain began, so a callback that posts
// another never sees it run in the same drain.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace engine::ads {

class CallbackQueue {
public:
    void Post(double dueSeconds, std::function<void()> callback);
    void DeliverDue(double nowSeconds);
    void Clear() { pending_.clear(); }
    bool Empty() const { return pending_.empty(); }

private:
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> pending_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace engine::ads
