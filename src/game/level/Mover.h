#pragma once
// Steady movement towards a point, as the level's movers use it.
#include <glm/glm.hpp>

class Mover {
public:
    // `from` moved towards `to` by at most `maxStep`, without overshooting.
    static glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep);
    // The same for one value (a fade's strength, say).
    static float MoveTowards(float from, float to, float maxStep);
};
