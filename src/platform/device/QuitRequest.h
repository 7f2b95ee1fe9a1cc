#pragma once
// Whether the game asked to quit (its exit button): the session ends its run before the next
// frame. One per engine (`engine.Get<QuitRequest>()`), so a new session starts without one; it may
// be set from any thread.
#include <atomic>

namespace engine {

class QuitRequest {
public:
    void Request() { requested_ = true; }
    bool requested() const { return requested_; }

private:
    std::atomic<bool> requested_{false};
};

}  // namespace engine
