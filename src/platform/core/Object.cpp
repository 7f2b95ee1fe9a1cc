/*
 * Gives each object a numbered slot for its lifetime and turns a slot and generation pair back
 * into a pointer. Freed slots are reused, last freed first, and the generation tells the occupants
 * apart.
 */
#include "platform/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct SlotEntry {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Objects are created and destroyed on the frame thread only.
struct SlotTable {
    std::vector<SlotEntry> entries{SlotEntry{}};  // slot 0 is never handed out: it means "empty"
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    if (t.free.empty()) {
        slot_ = static_cast<std::uint32_t>(t.entries.size());
        t.entries.push_back({});
    } else {
        slot_ = t.free.back();
        t.free.pop_back();
    }
    t.entries[slot_].object = this;
    generation_ = t.entries[slot_].generation;
    ++t.live;
}

Object::~Object() {
    auto& t = Table();
    t.entries[slot_].object = nullptr;
    // If the object in slot 5 had generation 1, the entry now holds 2. A reference with (5, 1)
    // then resolves to null, even after a new object takes slot 5.
    ++t.entries[slot_].generation;
    t.free.push_back(slot_);
    --t.live;
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
    const auto& t = Table();
    if (slot == 0 || slot >= t.entries.size()) return nullptr;
    const SlotEntry& e = t.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

std::size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace engine
