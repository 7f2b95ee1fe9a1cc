#pragma once
// Sounds the figures can hear besides the player's steps: a door the player opens, the thrown
// hammer landing. Each is a place, how far it carries in the open, and a number that grows with
// every noise, so a figure asks only for those made since it last listened. One per engine; the
// last few are kept (a figure listens every frame, so it never misses one).
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

class Noises {
public:
    struct Noise {
        glm::vec3 place{0.0f};
        float radius = 0.0f;
        std::uint64_t number = 0;
    };
    // How far each carries in the open, in metres (a wall between cuts it, see Pursuer).
    static constexpr float kDoorOpened = 5.0f;
    static constexpr float kHammerLanded = 12.0f;

    void Make(const glm::vec3& place, float radius);
    // The latest noise's number (0 before any).
    std::uint64_t latest() const { return made_; }
    // Calls f(noise) for each kept noise made after `since`, oldest first.
    template <class F>
    void Since(std::uint64_t since, F&& f) const {
        for (std::uint64_t n = std::max(since + 1, made_ >= kKept ? made_ - kKept + 1 : 1); n <= made_; ++n)
            f(kept_[n % kKept]);
    }

private:
    static constexpr std::uint64_t kKept = 8;
    std::array<Noise, kKept> kept_{};
    std::uint64_t made_ = 0;
};
