#pragma once
// Runs every tween once a frame in the late phase of the frame loop (after the timed sequences).
// Tweens live in a pool: a new tween reuses one that has ended, so steady frames allocate nothing.
// One engine's service (engine.Get<TweenManager>()): it hooks itself into that engine when made
// and goes away with it, taking its tweens along.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/tween/Tween.h"

namespace engine {

class Engine;

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Ends every tween on `target`; with `complete` each jumps to its end and runs its completion
    // action. Tweens started by those actions live on. Returns how many were ended.
    int Kill(const Transform& target, bool complete);
    std::size_t activeCount() const;

private:
    friend class Tween;
    friend class Tweens;
    // A pooled tween, reset to the defaults and playing on `target`.
    Tween* Start(Tween::Property property, Transform& target, float duration);
    // Seeds for shakes: the same in every run of a script.
    std::uint64_t NextSeed() { return nextSeed_++; }

    void Update(float unscaledDt);
    // Ends, unseen, the earlier tweens that the one at `newer`, just started, overwrites to their end.
    void RetireOverwritten(std::size_t newer);

    std::deque<Tween> pool_;  // stable addresses
    std::vector<Tween*> free_;
    std::vector<Tween*> active_;  // start order
    Engine& engine_;
    std::uint64_t nextSeed_ = 1;
    // The share of the frame a new tween gets in its first pass: 1, except while a completion
    // action in the tween pass starts the next step of a chain.
    float startShare_ = 1.0f;
};

}  // namespace engine
