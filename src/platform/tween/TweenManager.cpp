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
        if (tween->state_ == Tween::State::Playing)
            tween->Advance(tween->independent_ ? unscaledDt : engine_.time().deltaTime);
    }
    std::erase_if(active_, [this](Tween* t) {
        if (t->state_ == Tween::State::Playing) return false;
        t->Release();
        free_.push_back(t);
        return true;
    });
}

}  // namespace engine
