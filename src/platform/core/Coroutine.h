#pragma once
// Timed sequences: C++20 coroutines owned by a component and resumed by the frame loop.
//   Coroutine Blink() { co_await WaitForSeconds{0.5f}; ...; co_await NextFrame{}; }
//   StartCoroutine(Blink());
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

struct Time;

class Coroutine {
public:
    struct promise_type {
        const Time* clock = nullptr;       // the owning engine's, set when the sequence starts
        double resumeAt = 0.0;             // game time
        std::uint64_t suspendedFrame = 0;  // never resumes in the frame it suspended in

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from a pool of reused blocks, so a sequence started every second (a
        // countdown's tick) does not allocate in steady play. Frame thread only.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Waits the given seconds of game time; a wait of 0 resumes in the next frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
