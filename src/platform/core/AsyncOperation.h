#pragma once
// A background scene load: parsed on a worker thread, switched to at the end of a frame once
// it is complete and activation is allowed. A scene that cannot be read or built fails: the
// operation says so and why (the scene stays as it was), so the caller can tell the player.
#include <atomic>
#include <string>

namespace engine {

class AsyncOperation {
public:
    // 0..0.9 while loading; 0.9 while held back; 1 once the scene is active.
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    // Set at the end of the frame that found the failure, on the frame thread.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> done_{false};
    std::string error_;
};

}  // namespace engine
