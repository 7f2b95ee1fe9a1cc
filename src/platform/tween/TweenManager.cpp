#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

// Tweens made ready with the manager: a game's panels and doors start their first ones without an
// allocation in the middle of play.
constexpr std::size_t kReadyTweens = 32;

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    engine.AddHook(FramePhase::Late, [this](float unscaledDt) { Update(unscaledDt); });
    free_.reserve(kReadyTweens);
    active_.reserve(kReadyTweens);
    for (std::size_t i = 0; i < kReadyTweens; ++i) {
        Tween& tween = pool_.emplace_back();
        tween.manager_ = this;
        free_.push_back(&tween);
    }
}

Tween* TweenManager::Start(Tween::Property property, Transform& target, float duration) {
    Tween* tween = nullptr;
    if (free_.empty()) {
        tween = &pool_.emplace_back();
        tween->manager_ = this;
    } else {
        tween = free_.back();
        free_.pop_back();
    }
    tween->Begin(property, target, duration);
    tween->firstPassShare_ = startShare_;
    active_.push_back(tween);
    return tween;
}

int TweenManager::Kill(const Transform& target, bool complete) {
    int killed = 0;
    const std::size_t count = active_.size();  // not the ones completion actions start
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = active_[i];
        if (tween->state_ != Tween::State::Playing || tween->target_.Get() != &target) continue;
        tween->Finish(complete);
        ++killed;
    }
    return killed;
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(),
                                                  [](const Tween* t) { return t->state_ == Tween::State::Playing; }));
}

void TweenManager::Update(float unscaledDt) {
    // By index: completion actions may start tweens, which get their first pass in this one.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        Tween* tween = active_[i];
        if (tween->state_ != Tween::State::Playing) continue;
        const bool starting = !tween->started_;
        tween->Advance(tween->independent_ ? unscaledDt : engine_.time().deltaTime);
        if (starting && tween->started_ && tween->state_ == Tween::State::Playing) RetireOverwritten(i);
    }
    std::erase_if(active_, [this](Tween* t) {
        if (t->state_ == Tween::State::Playing) return false;
        t->Release();
        free_.push_back(t);
        return true;
    });
}

// Its start value already holds what the earlier ones did, and from now on it writes after them in
// every pass until they would have ended: nothing of them can be seen again. A figure facing a
// door restarts its opening in every frame; without this, some sixty tweens would run per door.
void TweenManager::RetireOverwritten(std::size_t newer) {
    const Tween& later = *active_[newer];
    for (std::size_t i = 0; i < newer; ++i) {
        Tween& earlier = *active_[i];
        if (earlier.state_ == Tween::State::Playing && later.Overwrites(earlier)) earlier.Finish(false);
    }
}

}  // namespace engine
