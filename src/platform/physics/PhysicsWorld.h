#pragma once
// The Bullet world behind the physics components (engine-internal: game code uses Collider,
// Rigidbody, CharacterBody and Physics). One world per engine (engine.Get<PhysicsWorld>()), made on
// first use; it runs in the engine's fixed steps:
//   follow moved colliders -> move character bodies (sweeps) -> Bullet's step -> write dynamic
//   bodies back to their transforms -> diff this step's touching pairs with the last step's
//   -> reports (exits, then enters, in collider creation order; never inside Bullet's tick).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class CharacterBody;
class Collider;
class Engine;
class Rigidbody;

// Bullet's collision groups as this engine uses them.
namespace PhysicsGroup {
constexpr int Dynamic = 1 << 0;
constexpr int Fixed = 1 << 1;      // colliders without a rigid body: walls, floors, doors
constexpr int Kinematic = 1 << 2;  // kinematic rigid bodies
constexpr int Character = 1 << 5;
constexpr int Trigger = 1 << 6;
constexpr int Blocking = Fixed | Kinematic;  // what a character body's sweeps stop at
}  // namespace PhysicsGroup

struct PhysicsBody {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // moves it (dynamic or kinematic)
    CharacterBody* character = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when `rigidbody` is set
    glm::vec3 offset{0.0f};                     // solid centre from the object origin, unscaled
    // The object pose last given to (or taken from) Bullet, to see when code moved the object.
    glm::vec3 syncedPosition{0.0f};
    glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 syncedScale{1.0f};
    bool fixed = false;  // level geometry: placed once
    int group = PhysicsGroup::Fixed;

    bool dynamic() const;
    bool moves() const { return rigidbody || character; }
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Attach(Collider& collider);
    // A disabled or deactivated collider leaves its pairs' exit reports to the next step; a
    // destroyed one reports them at once, while both objects still exist.
    // `report` false: the engine is going away, nobody is told.
    void Detach(Collider& collider, bool report = true);
    // A rigid body or character body came or went: rebuild the colliders of the object.
    void Rebuild(GameObject& object);
    void Forget(const Collider& collider);

    void Step(float dt);

    struct RayQuery {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        float maxDistance = 0.0f;
        bool hitTriggers = true;
    };
    bool Raycast(const RayQuery& query, RaycastHit& hit) const;

    struct SweepHit {
        float fraction = 1.0f;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
        // Met on an upright edge (a box's corner, the side of a cylinder or capsule), where the normal
        // points from the edge to the body's centre rather than out of a flat face.
        bool edge = false;
    };
    // Moves `body`'s solid from `from` to `to` (solid centres), against blocking solids only.
    bool Sweep(const PhysicsBody& body, const glm::vec3& from, const glm::vec3& to, SweepHit& hit) const;
    // The push that takes `body`'s solid at `centre` out of the blocking solids it overlaps.
    glm::vec3 Penetration(const PhysicsBody& body, const glm::vec3& centre) const;
    // Places a character's or kinematic solid at a centre now (its AABB follows).
    void PlaceSolid(PhysicsBody& body, const glm::vec3& centre, const glm::quat& rotation);

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);

    void AddCharacter(CharacterBody& character);
    void RemoveCharacter(CharacterBody& character);

    std::size_t bodyCount() const { return bodies_.size(); }
    // Changes whenever level geometry (fixed solids) comes or goes: the navigation mesh is
    // rebuilt from it when this moves on.
    std::uint64_t fixedVersion() const { return fixedVersion_; }
    // Calls f(shape, world centre, world rotation, world scale) for every fixed solid.
    template <class F>
    void ForEachFixedSolid(F&& f) const;
    // True only while Bullet itself runs (no component code may run then).
    bool insideTick() const { return insideTick_; }

private:
    struct Pair {
        PhysicsBody* a;  // the lower creation order
        PhysicsBody* b;
        std::uint64_t orderA;
        std::uint64_t orderB;
        bool trigger;
        glm::vec3 point;
        bool operator<(const Pair& o) const { return orderA != o.orderA ? orderA < o.orderA : orderB < o.orderB; }
        bool SameAs(const Pair& o) const { return orderA == o.orderA && orderB == o.orderB; }
    };
    enum class ReportKind { TriggerExit, TriggerEnter, CollisionEnter };
    struct Report {
        ReportKind kind;
        Ref<Collider> a;
        Ref<Collider> b;
        glm::vec3 point{0.0f};
        glm::vec3 relativeVelocity{0.0f};  // b's velocity minus a's
    };

    std::unique_ptr<PhysicsBody> MakeBody(Collider& collider);
    void AddToWorld(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void FollowTransforms();
    void WriteBack();
    void CollectPairs();
    void DiffPairs();
    void Deliver(const Report& report);
    Report ExitOf(const Pair& pair) const;
    glm::vec3 VelocityOf(const PhysicsBody& body) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<CharacterBody*> characters_;
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Report> reports_;
    std::vector<Report> pendingExits_;
    bool insideTick_ = false;
    std::uint64_t fixedVersion_ = 0;
};

template <class F>
void PhysicsWorld::ForEachFixedSolid(F&& f) const {
    for (const auto& body : bodies_) {
        if (!body->fixed) continue;
        const btTransform& pose = body->object->getWorldTransform();
        const btVector3& o = pose.getOrigin();
        const btQuaternion q = pose.getRotation();
        f(body->collider->LocalShape(), glm::vec3(o.x(), o.y(), o.z()), glm::quat(q.w(), q.x(), q.y(), q.z()),
          body->syncedScale);
    }
}

}  // namespace engine
