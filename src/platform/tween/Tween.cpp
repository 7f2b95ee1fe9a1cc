/*
 * Carries one tween from its settings to its end. The manager's Start calls Begin, then its passes
 * call Advance, which uses up the delay, captures the start value, counts finished plays and
 * writes the eased value. Finish marks the end and runs the completion action; Release readies the
 * object for the pool. A finished tween stays in the manager's list until the pass sweeps it out,
 * so an action can start or kill tweens while that list is being walked.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

// Frame times summed in floating point land a hair short of the duration.
constexpr float kTolerance = 1e-4f;

float NonNegative(float seconds) {
    return seconds > 0.0f ? seconds : 0.0f;
}  // also NaN

}  // namespace

Tween* Tween::SetEase(Ease ease) {
    ease_ = ease;
    return this;
}

Tween* Tween::SetLoops(int loops, LoopType type) {
    // Zero plays becomes one, and -1 is the single mark for endless.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return this;
}

Tween* Tween::OnComplete(std::function<void()> action) {
    onComplete_ = std::move(action);
    return this;
}

Tween* Tween::SetUpdate(bool independentOfTimeScale) {
    independent_ = independentOfTimeScale;
    return this;
}

Tween* Tween::SetDelay(float seconds) {
    delay_ = NonNegative(seconds);
    return this;
}

// Clears what the previous use of this pooled object left in its settings and progress. The end
// value and the shake pattern are not reset, so whoever starts the tween has to set the one its
// property uses.
void Tween::Begin(Property property, Transform& target, float duration) {
    property_ = property;
    target_ = &target;
    duration_ = NonNegative(duration);
    delay_ = 0.0f;
    elapsed_ = 0.0f;
    playsDone_ = 0;
    loops_ = 1;
    loopType_ = LoopType::Restart;
    ease_ = property == Property::Shake ? Ease::Linear : Ease::OutQuad;
    independent_ = false;
    snapping_ = false;
    started_ = false;
    firstPassShare_ = 1.0f;
    unusedShare_ = 1.0f;
    state_ = State::Playing;
    onComplete_ = nullptr;
}

void Tween::Advance(float frameDt) {
    // The reduced share holds for one pass only; taking it also puts back 1 for the passes after.
    float dt = frameDt * std::exchange(firstPassShare_, 1.0f);
    // What is left of the frame once the tween has used `used` seconds of it.
    auto leaveRest = [&](double used) {
        unusedShare_ = frameDt > 0.0f ? std::clamp(static_cast<float>((dt - used) / frameDt), 0.0f, 1.0f) : 0.0f;
    };
    Transform* target = target_.Get();
    if (!target) {
        Finish(false);
        return;
    }
    if (delay_ > 0.0f) {
        delay_ -= dt;
        if (delay_ > kTolerance) return;
        // The time by which the frame overshot the delay goes into the first play: 0.01 s of delay
        // and a 0.03 s frame leave 0.02 s.
        dt = NonNegative(-delay_);
        delay_ = 0.0f;
    }
    if (!started_) {
        Capture(*target);
        started_ = true;
    }
    // Handled before the divisions by duration_ below.
    if (duration_ <= 0.0f) {
        leaveRest(0.0);
        Finish(true);
        return;
    }
    const float before = elapsed_;
    elapsed_ += dt;
    if (elapsed_ + kTolerance >= duration_) {
        // A long frame can finish several plays: with a duration of 1, 2.3 s elapsed counts two
        // and leaves 0.3 s.
        const double plays = std::floor((static_cast<double>(elapsed_) + kTolerance) / duration_);
        if (loops_ > 0 && static_cast<double>(playsDone_) + plays >= loops_) {
            // For a single play of 1 s at 0.95 s, a frame of 0.1 s is used for 0.05 s, so half of
            // it is left for a successor.
            leaveRest(static_cast<double>(loops_ - playsDone_) * duration_ - before);
            Finish(true);
            return;
        }
        // Endless loops only need to know which way the current play runs.
        playsDone_ += static_cast<std::int64_t>(loops_ > 0 ? plays : std::fmod(plays, 2.0));
        // The tolerance may count a play slightly early, which would leave a tiny negative time
        // without the clamp.
        elapsed_ = std::clamp(static_cast<float>(elapsed_ - plays * duration_), 0.0f, duration_);
    }
    const bool backwards = loopType_ == LoopType::Yoyo && playsDone_ % 2 == 1;
    const float t = elapsed_ / duration_;
    Apply(*target, ApplyEase(ease_, backwards ? 1.0f - t : t));
}

bool Tween::Overwrites(const Tween& earlier) const {
    if (earlier.property_ != property_ || earlier.target_.Get() != target_.Get() || !target_.Get()) return false;
    if (earlier.independent_ != independent_ || delay_ > 0.0f || !started_ || earlier.onComplete_) return false;
    const float mine = Remaining(), theirs = earlier.Remaining();
    // An endless earlier tween reports -1 and is never overwritten; an endless later one outlasts
    // any finite one.
    return theirs >= 0.0f && (mine < 0.0f || mine >= theirs);
}

float Tween::Remaining() const {
    if (loops_ < 0) return -1.0f;
    // With 3 plays of 2 s, one done and 0.5 s into the next, 3.5 s remain.
    return static_cast<float>(loops_ - playsDone_) * duration_ - elapsed_ + delay_;
}

void Tween::Capture(const Transform& target) {
    switch (property_) {
        case Property::Scale:
            from_ = target.localScale;
            break;
        case Property::LocalPosition:
        case Property::Shake:
            from_ = target.localPosition;
            break;
        case Property::LocalRotation:
            fromRotation_ = target.localRotation;
            break;
    }
}

// Back curves pass values below 0 or above 1 here, and mix then extrapolates past the end values,
// so eased must not be clamped.
void Tween::Apply(Transform& target, float eased) const {
    switch (property_) {
        case Property::Scale:
            target.localScale = glm::mix(from_, to_, eased);
            break;
        case Property::LocalPosition:
            SetPosition(target, glm::mix(from_, to_, eased));
            break;
        case Property::LocalRotation:
            target.localRotation = glm::slerp(fromRotation_, toRotation_, eased);
            break;
        case Property::Shake:
            SetPosition(target, from_ + shake_.Offset(eased));
            break;
    }
}

void Tween::ApplyLoopEnd(Transform& target, bool atStart) const {
    switch (property_) {
        case Property::Scale:
            target.localScale = atStart ? from_ : to_;
            break;
        case Property::LocalPosition:
            SetPosition(target, atStart ? from_ : to_);
            break;
        case Property::LocalRotation:
            target.localRotation = atStart ? fromRotation_ : toRotation_;
            break;
        case Property::Shake:
            SetPosition(target, from_);
            break;
    }
}

void Tween::SetPosition(Transform& target, glm::vec3 local) const {
    target.localPosition = snapping_ ? glm::round(local) : local;
}

void Tween::Finish(bool complete) {
    // Set before the action runs, so a Kill from inside it skips this tween and cannot finish it
    // twice.
    state_ = State::Finished;
    Transform* target = target_.Get();
    complete = complete && target;
    if (complete) {
        // A tween killed before its first pass has no start value yet, but a shake or an even yoyo
        // ends on it.
        if (!started_) {
            Capture(*target);
            started_ = true;
        }
        // Two yoyo plays end back at the start, three at the end value; an endless tween killed
        // with complete goes to the end value.
        ApplyLoopEnd(*target, loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0);
    }
    // Moved out first: the action may start tweens or kill this one's target.
    std::function<void()> action = std::move(onComplete_);
    onComplete_ = nullptr;
    if (complete && action) {
        // Tweens the action starts take up the frame where this one ended.
        TweenManager& manager = *manager_;
        // The old share is put back afterwards because an action can complete other tweens through
        // Kill, which nests this exchange. A tween completed by Kill still has an unused share of
        // 1, so its successors get a full first frame.
        const float outer = std::exchange(manager.startShare_, unusedShare_);
        action();
        manager.startShare_ = outer;
    }
}

void Tween::Release() {
    target_ = nullptr;
    onComplete_ = nullptr;
    state_ = State::Free;
}

}  // namespace engine
