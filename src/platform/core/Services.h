#pragma once
// The services of one engine (physics world, navigation, tweens, input, …): at most one of each
// type, made on first use and owned by the engine. A service's constructor may take the engine
// (`explicit T(Engine&)`) to reach other services or add frame hooks. Services go away in the
// reverse order of their making, so one that used another while it was made outlives nothing it
// depends on. Frame thread only.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;

class Services {
public:
    explicit Services(Engine& engine) : engine_(engine) {}
    ~Services() { Clear(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The engine's T, made now if it has none yet.
    template <class T>
    T& Get() {
        const std::size_t slot = SlotOf<T>();
        if (slot < bySlot_.size() && bySlot_[slot]) return *static_cast<T*>(bySlot_[slot]);
        return Make<T>(slot);
    }
    // The engine's T, or null when nothing has used it yet.
    template <class T>
    T* Find() const {
        const std::size_t slot = SlotOf<T>();
        return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
    }
    // Destroys every service, last made first.
    void Clear();

private:
    struct Holder {
        virtual ~Holder() = default;
        std::size_t slot = 0;
    };
    template <class T>
    struct Held final : Holder {
        template <class... A>
        explicit Held(A&... a) : value(a...) {}
        T value;
    };

    // A slot per service type, numbered once per process as types are first used: an index,
    // never a lookup by name.
    static std::size_t NextSlot();
    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }

    template <class T>
    T& Make(std::size_t slot) {
        std::unique_ptr<Held<T>> held;
        if constexpr (std::is_constructible_v<T, Engine&>)
            held = std::make_unique<Held<T>>(engine_);
        else
            held = std::make_unique<Held<T>>();
        held->slot = slot;
        T& value = held->value;
        if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
        bySlot_[slot] = &value;
        made_.push_back(std::move(held));
        return value;
    }

    Engine& engine_;
    std::vector<void*> bySlot_;
    std::vector<std::unique_ptr<Holder>> made_;  // making order
};

}  // namespace engine
