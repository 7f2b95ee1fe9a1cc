#include "platform/core/Coroutine.h"

#include <exception>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Timed sequence stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Timed sequence stopped by an unknown exception");
    }
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().resumeAt = Time::time + static_cast<double>(seconds);
    h.promise().suspendedFrame = Time::frameCount;
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().resumeAt = Time::time;
    h.promise().suspendedFrame = Time::frameCount;
}

void Time::Reset() {
    timeScale = 1.0f;
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    time = 0.0;
    unscaledTime = 0.0;
    frameCount = 0;
}

}  // namespace engine
