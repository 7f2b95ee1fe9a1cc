#pragma once
// One running interpolation of a transform, set up by chaining right after it is made:
//   Tweens::Scale(panel, 1.0f, 0.2f)->SetEase(Ease::OutFlash)->SetUpdate(true)->OnComplete([] { ... });
// The pointer stays valid until the tween ends (it completes, is killed, loses its target, or is
// overwritten to its end by a later tween on the same target and property, see TweenManager);
// then the tween goes back to the pool and is reused, so keep the pointer no longer than that.
//
// Timing: a tween advances in every tween pass of the frame loop from the one after it was made
// (the end of the frame it was made in, or the next frame when made between frames), by game
// time, or by unscaled time with SetUpdate(true). It takes its start value when it starts, after
// its delay. A duration of 0 jumps to where its last play ends in its first pass and completes
// there. Its completion action runs once, after the last play; endless loops never complete.
// A tween started by a completion action in the tween pass (the next step of a chain) gets, in
// that same pass, only the part of the frame its predecessor did not use, so a chain of steps
// takes the sum of their durations rather than gaining a frame at every step.
// A tween whose target is destroyed ends quietly: no end value, no completion action.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ShakePattern.h"

namespace engine {

// Restart jumps back to the start value for every play; Yoyo plays every second one backwards.
enum class LoopType { Restart, Yoyo };

class TweenManager;

class Tween {
public:
    // Default: OutQuad (Linear for shakes, which keep an even pace).
    Tween* SetEase(Ease ease);
    // The number of plays: 1 plays once (the default), -1 (any negative) loops endlessly.
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween* OnComplete(std::function<void()> action);
    // true: advances by unscaled time, so it runs on while the game is paused at time scale 0.
    Tween* SetUpdate(bool independentOfTimeScale);
    Tween* SetDelay(float seconds);

private:
    friend class TweenManager;
    friend class Tweens;

    enum class Property { Scale, LocalPosition, LocalRotation, Shake };
    enum class State { Free, Playing, Finished };

    void Begin(Property property, Transform& target, float duration);
    // frameDt: the frame's time in the tween's own clock (scaled or not).
    void Advance(float frameDt);
    // True when this tween, started after `earlier`, sets everything `earlier` sets in every pass
    // until `earlier` ends: the same target and property, the same clock, no delay left, and
    // `earlier` has no completion action and ends no later than this one.
    bool Overwrites(const Tween& earlier) const;
    // Seconds of its own clock to its end; negative for endless loops.
    float Remaining() const;
    void Capture(const Transform& target);
    void Apply(Transform& target, float eased) const;
    void ApplyLoopEnd(Transform& target, bool atStart) const;
    void SetPosition(Transform& target, glm::vec3 local) const;
    // Ends the tween: at its last loop's end when `complete`, then runs the completion action.
    void Finish(bool complete);
    void Release();

    TweenManager* manager_ = nullptr;  // the pool this tween belongs to
    Property property_ = Property::Scale;
    Ref<Transform> target_;
    glm::vec3 from_{0.0f};
    glm::vec3 to_{0.0f};
    glm::quat fromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    ShakePattern shake_;
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;  // within the current play
    std::int64_t playsDone_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    bool independent_ = false;
    bool snapping_ = false;
    bool started_ = false;
    float firstPassShare_ = 1.0f;  // of the frame, in the first pass: less for a chain's next step
    float unusedShare_ = 1.0f;     // of the frame, left over when the tween completed in a pass
    State state_ = State::Free;
    std::function<void()> onComplete_;
};

}  // namespace engine
