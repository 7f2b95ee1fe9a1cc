#pragma once
// Base of everything a weak reference can point at: game objects, transforms, components.
// Each live object owns a slot in a generational table; a Ref holds (slot, generation) and
// reads empty once the object is gone, so references never dangle.
#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }

    // The table lookup behind every Ref; null when the slot was reused or freed.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);
    static std::size_t LiveCount();

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

}  // namespace engine
