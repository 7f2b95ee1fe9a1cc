/*
 * Numbers each noise and keeps the latest in a ring.
 */
#include "game/level/Noises.h"

void Noises::Make(const glm::vec3& place, float radius) {
    ++made_;
    // Noise 9 takes slot 1, replacing noise 1.
    kept_[made_ % kKept] = Noise{place, radius, made_};
}
