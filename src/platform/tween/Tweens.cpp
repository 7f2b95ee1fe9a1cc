/*
 * Starts tweens on the manager of the engine that owns the target, then fills in what the start
 * itself leaves open. A started tween is only queued: it reads its start value and first writes to
 * the target in a later Advance, so the end value, snapping and chained settings can still be set
 * after Start returns.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

TweenManager& ManagerOf(Transform& target) {
    return target.gameObject().engine().Get<TweenManager>();
}

}  // namespace

Tween* Tweens::Scale(Transform& target, float to, float duration) {
    return Scale(target, glm::vec3(to), duration);
}

Tween* Tweens::Scale(Transform& target, glm::vec3 to, float duration) {
    Tween* tween = ManagerOf(target).Start(Tween::Property::Scale, target, duration);
    // A reused tween still holds the end value of its previous run, so this line must follow every
    // such Start.
    tween->to_ = to;
    return tween;
}

Tween* Tweens::LocalMove(Transform& target, glm::vec3 to, float duration, bool snapping) {
    Tween* tween = ManagerOf(target).Start(Tween::Property::LocalPosition, target, duration);
    tween->to_ = to;
    tween->snapping_ = snapping;
    return tween;
}

Tween* Tweens::LocalRotate(Transform& target, glm::vec3 eulerDegrees, float duration) {
    Tween* tween = ManagerOf(target).Start(Tween::Property::LocalRotation, target, duration);
    // Stored as a quaternion because the tween turns by slerp between two rotations, not by
    // blending three angles.
    tween->toRotation_ = EulerDegrees(eulerDegrees);
    return tween;
}

Tween* Tweens::ShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    return ShakePosition(target, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween* Tweens::ShakePosition(Transform& target, float duration, glm::vec3 strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    TweenManager& manager = ManagerOf(target);
    Tween* tween = manager.Start(Tween::Property::Shake, target, duration);
    // Each shake takes the next seed from the manager, so two shakes with equal settings differ,
    // while the same order of starts repeats them.
    tween->shake_ = ShakePattern(duration, strength, vibrato, randomness, fadeOut, manager.NextSeed());
    tween->snapping_ = snapping;
    return tween;
}

int Tweens::Kill(Transform& target, bool complete) {
    return ManagerOf(target).Kill(target, complete);
}

}  // namespace engine
