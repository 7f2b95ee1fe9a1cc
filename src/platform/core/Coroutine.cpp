/*
 * Supplies the memory, error handling and waits of timed sequences. Freed frames are kept in lists
 * by size class and handed out again; the waits write into the promise when the sequence is due.
 */
#include "platform/core/Coroutine.h"

#include <array>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

// Blocks in steps of 64 bytes up to 2 KiB; larger frames go to the heap as usual. Under
// AddressSanitizer every frame does, so a use after the end of a sequence is still caught.
constexpr std::size_t kStep = 64;
#if defined(__SANITIZE_ADDRESS__)
// With no classes, every size takes the heap path in both operators.
constexpr std::size_t kClasses = 0;
#else
constexpr std::size_t kClasses = 32;
#endif

std::array<std::vector<void*>, kClasses>& FreeFrames() {
    static auto* pool = new std::array<std::vector<void*>, kClasses>;  // outlives every sequence
    return *pool;
}

// Rounds up to whole steps: 100 bytes is class 2, a block of 128.
std::size_t SizeClass(std::size_t size) {
    return (size + kStep - 1) / kStep;
}

}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
    const std::size_t c = SizeClass(size);
    if (c >= kClasses) return ::operator new(size);
    std::vector<void*>& free = FreeFrames()[c];
    // The block has the full size of its class, so any later frame of that class fits in it. The
    // lists have no lock, so frames must not be made and freed on several threads at once.
    if (free.empty()) return ::operator new(c* kStep);
    void* frame = free.back();
    free.pop_back();
    return frame;
}

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = SizeClass(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& free = FreeFrames()[c];
    // Growing the list can fail, and this operator is noexcept, so the frame then goes back to the
    // heap.
    try {
        free.push_back(frame);
    } catch (const std::bad_alloc&) {
        ::operator delete(frame);
    }
}

void Coroutine::promise_type::unhandled_exception() {
    try {
        // Rethrowing gives access to the exception's text. It ends here, so one failed sequence
        // does not throw into whoever resumed it.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Timed sequence stopped by an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("Timed sequence stopped by an unknown exception");
    }
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    Coroutine::promise_type& p = h.promise();
    // A wait of 0.5 seconds begun at 12.0 is due at 12.5 on the promise's clock.
    p.resumeAt = p.clock->time + static_cast<double>(seconds);
    p.suspendedFrame = p.clock->frameCount;
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
    Coroutine::promise_type& p = h.promise();
    // No time is added; the frame number records when the wait began.
    p.resumeAt = p.clock->time;
    p.suspendedFrame = p.clock->frameCount;
}

}  // namespace engine
