#pragma once
// A background scene load: parsed on a worker thread, switched to at the end of a frame once
// it is complete and activation is allowed.
#include <atomic>

namespace engine {

class AsyncOperation {
public:
    // 0..0.9 while loading; 0.9 while held back; 1 once the scene is active.
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> done_{false};
};

}  // namespace engine
