/*
 * Forwards static queries and gravity calls to the engine's physics world; ray queries use Find
 * and report no hit without a world, while gravity calls use Get.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Engine& engine, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit) {
    PhysicsWorld* world = engine.Find<PhysicsWorld>();
    return world && world->Raycast({origin, direction, maxDistance, true}, hit);
}

bool Physics::Raycast(const Engine& engine, const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    RaycastHit ignored;
    return Raycast(engine, origin, direction, maxDistance, ignored);
}

bool Physics::Linecast(const Engine& engine, const glm::vec3& from, const glm::vec3& to, RaycastHit& hit) {
    PhysicsWorld* world = engine.Find<PhysicsWorld>();
    // The world normalises the direction itself, so the raw difference goes in with its length as
    // the limit; two equal points give length 0 and no hit.
    return world && world->Raycast({from, to - from, glm::length(to - from), false}, hit);
}

glm::vec3 Physics::gravity(Engine& engine) {
    return engine.Get<PhysicsWorld>().gravity();
}
void Physics::SetGravity(Engine& engine, const glm::vec3& g) {
    engine.Get<PhysicsWorld>().SetGravity(g);
}

}  // namespace engine
