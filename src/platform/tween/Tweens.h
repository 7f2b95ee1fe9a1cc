#pragma once
// Starting and killing tweens, as game code spells it:
//   Tweens::Scale(title, 0.9f, 1.5f)->SetLoops(-1, LoopType::Yoyo)->SetUpdate(true);
//   Tweens::LocalRotate(door, {0, 90, 0}, 2.0f);
//   Tweens::Kill(resume);  // ends its pulse where it stands, without its completion action
// Each call returns the new tween for chaining its settings (see Tween.h for how long the pointer
// stays valid and how tweens are timed). Tweens need an Engine: they run in its frame loop.
#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

namespace engine {

class Tweens {
public:
    static Tween* Scale(Transform& target, float to, float duration);  // all three axes
    static Tween* Scale(Transform& target, glm::vec3 to, float duration);
    // snapping: every value the tween sets is rounded to whole units.
    static Tween* LocalMove(Transform& target, glm::vec3 to, float duration, bool snapping = false);
    // To local Euler angles in degrees, the shortest way round.
    static Tween* LocalRotate(Transform& target, glm::vec3 eulerDegrees, float duration);
    // Shakes the local position around where it stands and returns it there (see ShakePattern.h).
    // strength: the largest offset on each axis; a float means the same on all three.
    static Tween* ShakePosition(Transform& target, float duration, float strength, int vibrato = 10,
                                float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tween* ShakePosition(Transform& target, float duration, glm::vec3 strength, int vibrato = 10,
                                float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

    // Ends every tween of `target`. Without `complete` values stay where they are and no
    // completion action runs; with it each jumps to its end and runs its action. Safe to call
    // from a completion action. Returns how many tweens it ended.
    static int Kill(Transform& target, bool complete = false);
};

}  // namespace engine
