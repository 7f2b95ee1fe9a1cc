#pragma once
// Queries of an engine's physics world, as game code spells them (Physics::Raycast(engine(), …)).
// An engine that never had a physical object has nothing to hit.
#include <glm/glm.hpp>

#include "platform/physics/RaycastHit.h"

namespace engine {

class Engine;

class Physics {
public:
    // The nearest collider along the ray within `maxDistance`, triggers included. A collider the
    // ray starts inside is not hit (a figure's ray does not stop at its own volume).
    static bool Raycast(const Engine& engine, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        RaycastHit& hit);
    static bool Raycast(const Engine& engine, const glm::vec3& origin, const glm::vec3& direction, float maxDistance);
    // Solids only (triggers ignored): what blocks sight between two points.
    static bool Linecast(const Engine& engine, const glm::vec3& from, const glm::vec3& to, RaycastHit& hit);

    static glm::vec3 gravity(Engine& engine);
    static void SetGravity(Engine& engine, const glm::vec3& g);
};

}  // namespace engine
