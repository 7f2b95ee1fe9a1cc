/*
 * Forwards game queries to the physics world. Rays use IfExists(), so without a world they report
 * no hit and create nothing, while the gravity calls use Current() and may create one.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit) {
    PhysicsWorld* world = PhysicsWorld::IfExists();
    return world && world->Raycast({origin, direction, maxDistance, true}, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    RaycastHit ignored;
    return Raycast(origin, direction, maxDistance, ignored);
}

bool Physics::Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit) {
    PhysicsWorld* world = PhysicsWorld::IfExists();
    // The direction needs no normalising, since the world divides by its length; two equal points
    // give length 0, which counts as no hit.
    return world && world->Raycast({from, to - from, glm::length(to - from), false}, hit);
}

glm::vec3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}
void Physics::SetGravity(const glm::vec3& g) {
    PhysicsWorld::Current().SetGravity(g);
}

}  // namespace engine
