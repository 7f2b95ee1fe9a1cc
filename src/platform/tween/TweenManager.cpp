#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

// Lives inside the engine's hook; when the engine drops the hook (it is destroyed, or the manager
// moves to another engine), the guard unbinds the manager and ends that engine's tweens.
struct TweenManager::HookGuard {
    explicit HookGuard(TweenManager* m) : manager(m) {}
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;
    ~HookGuard() {
        manager->engine_ = nullptr;
        manager->Clear();
    }
    TweenManager* manager;
};

TweenManager& TweenManager::Current() {
    // Never destroyed: an engine that outlives static destruction still holds the hook guard.
    static TweenManager* manager = new TweenManager;
    if (Engine::HasCurrent()) manager->BindTo(Engine::Current());
    return *manager;
}

void TweenManager::BindTo(Engine& engine) {
    if (engine_ == &engine) return;
    if (engine_) engine_->RemoveHook(hookId_);  // runs the guard: engine_ cleared, tweens ended
    auto guard = std::make_shared<HookGuard>(this);
    hookId_ = engine.AddHook(FramePhase::Late, [this, guard](float unscaledDt) { Update(unscaledDt); });
    engine_ = &engine;
}

Tween* TweenManager::Start(Tween::Property property, Transform& target, float duration) {
    Tween* tween = nullptr;
    if (free_.empty()) {
        tween = &pool_.emplace_back();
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
        if (tween->state_ == Tween::State::Playing) tween->Advance(tween->independent_ ? unscaledDt : Time::deltaTime);
    }
    std::erase_if(active_, [this](Tween* t) {
        if (t->state_ == Tween::State::Playing) return false;
        t->Release();
        free_.push_back(t);
        return true;
    });
}

void TweenManager::Clear() {
    for (Tween* tween : active_) {
        tween->Release();
        free_.push_back(tween);
    }
    active_.clear();
    nextSeed_ = 1;
}

}  // namespace engine
