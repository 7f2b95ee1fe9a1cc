#include "platform/core/Services.h"

#include <atomic>

namespace engine {

std::size_t Services::NextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Services::Clear() {
    while (!made_.empty()) {
        // Out of the table first: a service going away may ask whether another still exists.
        std::unique_ptr<Holder> last = std::move(made_.back());
        made_.pop_back();
        bySlot_[last->slot] = nullptr;
        last.reset();
    }
    bySlot_.clear();
}

}  // namespace engine
