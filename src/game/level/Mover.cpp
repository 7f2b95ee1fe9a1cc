/*
 * Steps a point or a single value towards a target by a capped amount and lands exactly on it.
 */
#include "game/level/Mover.h"

#include <algorithm>
#include <glm/geometric.hpp>

glm::vec3 Mover::MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 toTarget = to - from;
    const float distance = glm::length(toTarget);
    // Returning `to` avoids overshoot, and a zero distance never reaches the division below.
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + toTarget / distance * maxStep;
}

float Mover::MoveTowards(float from, float to, float maxStep) {
    // From 10 to 4 with a step of 8, max(4, 2) gives 4.
    return to > from ? std::min(to, from + maxStep) : std::max(to, from - maxStep);
}
