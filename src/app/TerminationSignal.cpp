#include "app/TerminationSignal.h"

#include <signal.h>

#include <atomic>

namespace app {
namespace {

// A signal is the process's, so its flag is too; lock-free, so the handler may set it.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

void Note(int signal) {
    received.store(signal, std::memory_order_relaxed);
}

}  // namespace

void TerminationSignal::Install() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int TerminationSignal::Received() {
    return received.load(std::memory_order_relaxed);
}

}  // namespace app
