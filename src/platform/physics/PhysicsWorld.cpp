/*
 * Runs a Bullet simulation behind the engine's colliders, rigid bodies and characters. Attach and
 * Detach create and drop the PhysicsBody records that link a collider to its Bullet object. Each
 * step carries moved transforms into Bullet, moves the characters, simulates, writes dynamic poses
 * back to the transforms, then compares the touching pairs with those of the step before to find
 * enters and exits. Reports go out last, when the pair lists are settled, so a callback may enable
 * or disable colliders. Rays, sweeps and overlap tests read the same Bullet world.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// A manifold point at or below this distance is a touch; Bullet keeps points a little apart too.
constexpr float kTouching = 0.0f;
// A ray that starts inside a solid meets it at this fraction or less: not a hit.
constexpr float kStartsInside = 1e-6f;
constexpr float kPoseTolerance = 1e-5f;

btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Bullet's quaternion takes w last and glm's constructor takes it first, so both conversions
// reorder the parts.
btQuaternion Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat Glm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x <= kPoseTolerance && d.y <= kPoseTolerance && d.z <= kPoseTolerance;
}
// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between them, so turns below about half a degree count as equal.
bool Near(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) >= 1.0f - kPoseTolerance;
}

// Bullet wants radii and half extents, and a capsule height that leaves out the caps: a size of
// 0.6 by 1.8 gives radius 0.3 and a middle part of 1.2. A capsule shorter than its diameter gets a
// middle of 0 and acts as a sphere.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    const float radius = std::max(s.size.x * 0.5f, 0.001f);
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(radius);
        case ColliderShape::Kind::Capsule:
            return std::make_unique<btCapsuleShape>(radius, std::max(s.size.y - 2.0f * radius, 0.0f));
        case ColliderShape::Kind::Cylinder:
            return std::make_unique<btCylinderShape>(btVector3(radius, s.size.y * 0.5f, radius));
        case ColliderShape::Kind::Box:
            break;
    }
    return std::make_unique<btBoxShape>(Bt(glm::max(s.size * 0.5f, glm::vec3(0.001f))));
}

float SmallestExtent(const ColliderShape& s) {
    return std::min({s.size.x, s.size.y, s.size.z});
}

// The nearest hit that the ray does not start inside.
struct NearestRay : btCollisionWorld::RayResultCallback {
    bool hitTriggers = true;
    btVector3 normal;
    btVector3 point;
    btVector3 from;
    btVector3 to;

    // Turning triggers away here spares them the exact ray test; the base class filter still
    // applies to the rest.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!hitTriggers && (proxy->m_collisionFilterGroup & PhysicsGroup::Trigger)) return false;
        return RayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Returning the closest fraction unchanged leaves the search range open, so a solid behind
        // the one the ray starts in can still be hit. If nothing else is met, m_collisionObject
        // stays null and Raycast reports no hit.
        if (r.m_hitFraction <= kStartsInside) return m_closestHitFraction;
        // Bullet only reports hits nearer than m_closestHitFraction, so storing each accepted one
        // leaves the nearest at the end.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        point.setInterpolate3(from, to, r.m_hitFraction);
        return r.m_hitFraction;
    }
};

// Keeps the nearest blocking hit of a moving shape. The swept body's own solid is in the world
// too, usually right at the start of the motion, so it is left out by its pointer.
struct NearestSweep : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    NearestSweep(const btCollisionObject* me, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(me) {
        m_collisionFilterGroup = PhysicsGroup::Character;
        m_collisionFilterMask = PhysicsGroup::Blocking;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ClosestConvexResultCallback::needsCollision(proxy);
    }
    // A surface the motion leaves or runs along does not stop it (sliding along a touched wall).
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The normal points back at the moving shape, so a surface in the way has a negative dot
        // product. Moving along +x over a floor with normal (0, 1, 0) gives 0 and is skipped. The
        // base class is not called then, so its closest fraction stays as it was and a wall
        // further on is still found.
        if (n.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Whether a contact normal on `object` comes off an upright edge: for a box, a normal that is not along
// one of its sides in the horizontal plane (it met a vertical edge); for a cylinder or capsule, its side.
bool UprightEdge(const btCollisionObject& object, const btVector3& normal) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return shape->getShapeType() == CYLINDER_SHAPE_PROXYTYPE || shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    // The transposed basis is the inverse rotation, which brings the normal into the box's own
    // axes. There a side gives something like (1, 0, 0), with one horizontal part near 0, while a
    // corner gives something like (0.7, 0, 0.7) and counts as an edge.
    const btVector3 local = object.getWorldTransform().getBasis().transpose() * normal;
    constexpr btScalar kOffSide = 0.02f;  // about 1 degree
    return std::abs(local.x()) > kOffSide && std::abs(local.z()) > kOffSide;
}

// Finds the one deepest overlap and the push that undoes it, instead of summing contacts, which
// could push too far when several come from the same wall.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    btVector3 push{0, 0, 0};
    btScalar depth = 0;
    explicit DeepestContact(const btCollisionObject* me) : self(me) {
        m_collisionFilterGroup = PhysicsGroup::Character;
        m_collisionFilterMask = PhysicsGroup::Blocking;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar d = cp.getDistance();
        // Depth starts at 0 and distances are negative inside a solid, so points that merely touch
        // or lie apart never count. A distance of -0.05 replaces one of -0.02 and gives a push
        // 0.05 long, away from the other solid.
        if (d >= depth) return 0;
        depth = d;
        // The normal points from the second object to the first.
        push = (a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * -d;
        return 0;
    }
};

template <class F>
void SendTo(GameObject& object, F&& call) {
    const auto& list = object.components();
    for (std::size_t i = 0; i < list.size(); ++i) {  // a report may add components
        Component* c = list[i].get();
        // Asked again before each component, because the one called before may have deactivated
        // the object; the remaining ones then hear nothing.
        if (!object.activeInHierarchy()) return;
        if (c->awoken() && c->enabled() && !c->destroying()) call(*c);
    }
}

// Bullet's default pools hold 4096 contact manifolds and pair algorithms (4.4 MB, most of it never
// touched); a level has a few dozen touching pairs at once, and a pool that runs out falls back to
// allocating, so a tenth of that is plenty.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

bool PhysicsBody::dynamic() const {
    return rigidbody && !rigidbody->isKinematic;
}

// Each Bullet part keeps raw pointers to the ones handed to it, so the configuration, dispatcher,
// broadphase and solver must exist before the world and outlive it.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Fixed solids are placed once; everything that moves updates its own box.
    world_->setForceUpdateAllAabbs(false);
    // DiffPairs swaps the two pair lists instead of copying them, so their storage is reused from
    // step to step.
    previous_.reserve(256);
    current_.reserve(256);
    reports_.reserve(64);
    pendingExits_.reserve(64);
    engine.AddHook(FramePhase::FixedStep, [this](float dt) { Step(dt); });
}

// Colliders and rigid bodies can outlive the world, so their back pointers are cleared; a later
// ~Collider then sees no body and does nothing. Bullet's dynamics world also accepts rigid bodies
// in removeCollisionObject.
PhysicsWorld::~PhysicsWorld() {
    for (auto& body : bodies_) {
        world_->removeCollisionObject(body->object.get());
        body->collider->body_ = nullptr;
        if (body->rigidbody) body->rigidbody->body_ = nullptr;
    }
}

// ------------------------------------------------------------------------------ membership

std::unique_ptr<PhysicsBody> PhysicsWorld::MakeBody(Collider& collider) {
    // Builds a complete body but registers nothing: the collider and rigid body learn of it only
    // in AddToWorld. Rebuild relies on this to make a replacement and take parts from it.
    auto body = std::make_unique<PhysicsBody>();
    body->collider = &collider;
    const ColliderShape local = collider.LocalShape();
    body->shape = MakeShape(local);
    body->offset = collider.center + local.offset;
    body->character = dynamic_cast<CharacterBody*>(&collider);
    GameObject& owner = collider.gameObject();
    Rigidbody* rb = collider.isTrigger || body->character ? nullptr : owner.GetComponent<Rigidbody>();
    // A Rigidbody drives one solid at a time. The first collider attached on the object claims it
    // through body_, and further ones get a plain collision object.
    if (rb && (!rb->isActiveAndEnabled() || rb->body_)) rb = nullptr;
    body->rigidbody = rb;
    body->fixed = !rb && !body->character && !collider.isTrigger && collider.IsFixedGeometry();

    // Mirroring makes a scale negative, but the solid only needs its size, so the sign is dropped.
    // The scaling must be set before the inertia below is worked out from the shape.
    const glm::vec3 scale = glm::abs(owner.transform().lossyScale());
    body->shape->setLocalScaling(Bt(scale));
    btCollisionObject* object = nullptr;
    if (rb) {
        // Bullet takes a mass of 0 to mean a body that forces cannot move. Kinematic bodies need
        // exactly that, while a dynamic one set to 0 is raised to 1e-4 so that it still falls.
        const float mass = rb->isKinematic ? 0.0f : std::max(rb->mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) body->shape->calculateLocalInertia(mass, inertia);
        // No motion state is given: poses go in through PlaceSolid and come out through WriteBack.
        auto rigid = std::make_unique<btRigidBody>(mass, nullptr, body->shape.get(), inertia);
        rigid->setDamping(rb->drag, rb->angularDrag);
        if (!rb->useGravity) {
            // Without the flag Bullet would overwrite this body's gravity with the world's, both
            // when it is added and when the world's gravity is set.
            rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rigid->setGravity(btVector3(0, 0, 0));
        }
        if (rb->isKinematic) {
            rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Must never fall asleep: Bullet skips a pair when both sides are inactive, so a
            // sleeping kinematic body would stop meeting triggers.
            rigid->setActivationState(DISABLE_DEACTIVATION);
        } else {
            // Fast, small bodies (a thrown hammer) must not pass through thin walls between steps.
            const float extent = SmallestExtent(local) * std::min({scale.x, scale.y, scale.z});
            // For a body 0.2 across at its thinnest, a move of more than 0.1 in one step is swept
            // with a sphere of radius 0.08, small enough to fit inside the body.
            rigid->setCcdMotionThreshold(extent * 0.5f);
            rigid->setCcdSweptSphereRadius(extent * 0.4f);
        }
        body->group = rb->isKinematic ? PhysicsGroup::Kinematic : PhysicsGroup::Dynamic;
        object = rigid.release();
    } else {
        object = new btCollisionObject();
        object->setCollisionShape(body->shape.get());
        if (body->character) {
            object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            object->setActivationState(DISABLE_DEACTIVATION);
            body->group = PhysicsGroup::Character;
        } else {
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // Starts asleep, so Bullet neither refreshes its box each step nor tests it against
            // other sleeping solids. PlaceSolid refreshes the box when the object is moved.
            object->setActivationState(ISLAND_SLEEPING);
            body->group = collider.isTrigger ? PhysicsGroup::Trigger : PhysicsGroup::Fixed;
        }
    }
    // Bullet still makes contact manifolds for a trigger, which CollectPairs needs, but does not
    // push the bodies apart.
    if (collider.isTrigger)
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    body->object.reset(object);
    // Rays and CollectPairs get from a Bullet object back to its PhysicsBody through this pointer,
    // so it must hold the record's lasting address.
    object->setUserPointer(body.get());

    const Transform& t = owner.transform();
    body->syncedPosition = t.position();
    body->syncedRotation = t.rotation();
    body->syncedScale = scale;
    // The solid sits at its offset, scaled and then turned with the object. WriteBack undoes
    // exactly this sum, so the two must change together.
    btTransform pose(Bt(body->syncedRotation),
                     Bt(body->syncedPosition + body->syncedRotation * (body->offset * scale)));
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    return body;
}

namespace {

// Bullet pairs two objects only when each one's mask contains the other's group, so a link has to
// be listed on both sides to take effect.
int MaskOf(int group) {
    switch (group) {
        case PhysicsGroup::Dynamic:
            return -1;
        case PhysicsGroup::Kinematic:
            return PhysicsGroup::Dynamic | PhysicsGroup::Character | PhysicsGroup::Trigger;
        case PhysicsGroup::Character:
            // Fixed solids are absent: a character stops at walls through its own sweeps, and
            // contacts with them would only cost time.
            return PhysicsGroup::Dynamic | PhysicsGroup::Trigger | PhysicsGroup::Kinematic;
        case PhysicsGroup::Trigger:
            return PhysicsGroup::Dynamic | PhysicsGroup::Character | PhysicsGroup::Kinematic;
        default:
            // Character is listed although its own mask leaves out fixed solids, because sweeps
            // and overlap tests query as the Character group and a wall has to accept that group
            // to be found.
            return PhysicsGroup::Dynamic | PhysicsGroup::Character;
    }
}

}  // namespace

void PhysicsWorld::AddToWorld(PhysicsBody& body) {
    body.collider->body_ = &body;
    // Raised on adding and on removing alike, so any change to the set of fixed solids gives a new
    // number.
    if (body.fixed) ++fixedVersion_;
    if (!body.rigidbody) {
        world_->addCollisionObject(body.object.get(), body.group, MaskOf(body.group));
        return;
    }
    world_->addRigidBody(static_cast<btRigidBody*>(body.object.get()), body.group, MaskOf(body.group));
    body.rigidbody->body_ = &body;
    body.rigidbody->ApplyTo(body);
}

void PhysicsWorld::RemoveFromWorld(PhysicsBody& body) {
    if (body.fixed) ++fixedVersion_;
    if (body.rigidbody) {
        auto* rigid = static_cast<btRigidBody*>(body.object.get());
        // Read before the Bullet object is let go, since the velocity is held there while the body
        // is in the world.
        body.rigidbody->pendingVelocity_ = Glm(rigid->getLinearVelocity());
        body.rigidbody->body_ = nullptr;
        world_->removeRigidBody(rigid);
    } else {
        world_->removeCollisionObject(body.object.get());
    }
    body.collider->body_ = nullptr;
}

void PhysicsWorld::Attach(Collider& collider) {
    // A second call for a collider already in the world changes nothing, so there is at most one
    // body for each collider.
    if (collider.body_) return;
    bodies_.push_back(MakeBody(collider));
    AddToWorld(*bodies_.back());
}

PhysicsWorld::Report PhysicsWorld::ExitOf(const Pair& pair) const {
    return Report{ReportKind::TriggerExit, pair.a->collider, pair.b->collider, pair.point, glm::vec3(0.0f)};
}

void PhysicsWorld::Detach(Collider& collider, bool report) {
    PhysicsBody* body = collider.body_;
    if (!body) return;
    const bool destroyed = collider.destroying();
    std::vector<Report> now;
    // Only trigger pairs have exits. A collider being destroyed sends them at once, as it will be
    // gone by the next step; one that is merely disabled leaves them in pendingExits_ for
    // DiffPairs.
    for (const Pair& p : previous_) {
        if ((p.a != body && p.b != body) || !p.trigger || !report) continue;
        (destroyed ? now : pendingExits_).push_back(ExitOf(p));
    }
    // Must happen before the body is freed, since pairs hold raw pointers to it. It also keeps the
    // next DiffPairs from reporting the same exits again.
    std::erase_if(previous_, [body](const Pair& p) { return p.a == body || p.b == body; });
    RemoveFromWorld(*body);
    std::erase_if(bodies_, [body](const auto& b) { return b.get() == body; });
    // Delivered last, when the lists no longer mention the body, because a callback may attach or
    // detach other colliders.
    for (const Report& r : now) Deliver(r);
}

void PhysicsWorld::Forget(const Collider& collider) {
    // Exits waiting for the next step go out now, while the collider still exists.
    std::vector<Report> now;
    // Each matching report is swapped for an empty one, which the erase below then removes.
    // Delivery waits until that is done, because a callback may disable a collider and add to
    // pendingExits_.
    for (Report& r : pendingExits_)
        if (r.a.Get() == &collider || r.b.Get() == &collider) now.push_back(std::exchange(r, Report{}));
    std::erase_if(pendingExits_, [](const Report& r) { return !r.a && !r.b; });
    for (const Report& r : now) Deliver(r);
}

void PhysicsWorld::Rebuild(GameObject& object) {
    for (const auto& c : object.components()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        if (!collider || !collider->body_) continue;
        // Same collider, new Bullet object: the pairs it is in stay as they are.
        PhysicsBody* body = collider->body_;
        // Also clears the rigid body's body_, without which MakeBody would take it for claimed and
        // build a plain solid.
        RemoveFromWorld(*body);
        body->rigidbody = nullptr;
        auto fresh = MakeBody(*collider);
        // The PhysicsBody itself stays, as the pairs in previous_ point to it; only its contents
        // are exchanged. The old Bullet object and shape are freed together with the temporary
        // record.
        std::swap(body->shape, fresh->shape);
        std::swap(body->object, fresh->object);
        body->rigidbody = fresh->rigidbody;
        body->group = fresh->group;
        body->fixed = fresh->fixed;
        // MakeBody pointed the new object at the temporary record, which is about to be freed.
        body->object->setUserPointer(body);
        AddToWorld(*body);
    }
}

void PhysicsWorld::AddCharacter(CharacterBody& character) {
    // A character listed twice would move twice in each step.
    if (std::find(characters_.begin(), characters_.end(), &character) == characters_.end())
        characters_.push_back(&character);
}

void PhysicsWorld::RemoveCharacter(CharacterBody& character) {
    std::erase(characters_, &character);
}

// ---------------------------------------------------------------------------------- the step

void PhysicsWorld::Step(float dt) {
    FollowTransforms();
    // Runs after FollowTransforms, so the sweeps meet doors and other moved solids where they are
    // now.
    for (std::size_t i = 0; i < characters_.size(); ++i) characters_[i]->FixedStep(dt);
    insideTick_ = true;
    // With 0 substeps Bullet advances by exactly dt in one go, without its own time accumulator;
    // the engine's fixed step already sets the pace.
    world_->stepSimulation(dt, 0);
    insideTick_ = false;
    WriteBack();
    CollectPairs();
    DiffPairs();
    for (std::size_t i = 0; i < reports_.size(); ++i) Deliver(reports_[i]);
    reports_.clear();
}

void PhysicsWorld::PlaceSolid(PhysicsBody& body, const glm::vec3& centre, const glm::quat& rotation) {
    btTransform pose(Bt(rotation), Bt(centre));
    body.object->setWorldTransform(pose);
    body.object->setInterpolationWorldTransform(pose);
    // The world does not refresh all boxes by itself, so without this rays and sweeps would look
    // for a sleeping solid at its old place.
    world_->updateSingleAabb(body.object.get());
}

// Code, tweens and figures move objects between steps; their solids follow here.
void PhysicsWorld::FollowTransforms() {
    const Transform::ReadingPass reading;  // many solids share a level's parents
    for (const auto& owned : bodies_) {
        PhysicsBody& body = *owned;
        if (body.fixed) continue;
        const Transform::Pose pose = body.collider->transform().worldPose();
        const glm::vec3 position = pose.position;
        const glm::quat rotation = pose.rotation;
        if (Near(position, body.syncedPosition) && Near(rotation, body.syncedRotation)) continue;
        body.syncedPosition = position;
        body.syncedRotation = rotation;
        const glm::vec3 scale = glm::abs(pose.scale);
        if (!Near(scale, body.syncedScale)) {
            body.syncedScale = scale;
            body.shape->setLocalScaling(Bt(scale));
        }
        PlaceSolid(body, position + rotation * (body.offset * scale), rotation);
        // A sleeping body is not simulated, so one moved by code has to be woken or it would hang
        // where it was put.
        if (body.dynamic()) body.object->activate(true);
    }
}

void PhysicsWorld::WriteBack() {
    for (const auto& owned : bodies_) {
        PhysicsBody& body = *owned;
        // A sleeping body has not moved, so its transform is left alone.
        if (!body.dynamic() || !body.object->isActive()) continue;
        const btTransform& pose = body.object->getWorldTransform();
        const glm::quat rotation = Glm(pose.getRotation());
        Transform& t = body.collider->transform();
        body.rigidbody->previousPosition_ = body.syncedPosition;
        t.SetRotation(rotation);
        // Goes back from the solid's centre to the object's origin: a centre at (0, 1.5, 0) with
        // offset (0, 0.5, 0), scale 1 and no rotation gives (0, 1, 0).
        t.SetPosition(Glm(pose.getOrigin()) - rotation * (body.offset * body.syncedScale));
        // Read back from the transform, so the next FollowTransforms finds no difference and does
        // not take the simulation's own result for a move by game code.
        body.syncedPosition = t.position();
        body.syncedRotation = t.rotation();
        body.rigidbody->steppedPosition_ = body.syncedPosition;
    }
}

void PhysicsWorld::CollectPairs() {
    current_.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Picks the deepest point that touches: distances 0.01, -0.002 and -0.01 choose the third.
        // A manifold whose points are all apart makes no pair.
        int touching = -1;
        for (int p = 0; p < points; ++p)
            if (m->getContactPoint(p).getDistance() <= kTouching &&
                (touching < 0 || m->getContactPoint(p).getDistance() < m->getContactPoint(touching).getDistance()))
                touching = p;
        if (touching < 0) continue;
        auto* a = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* b = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!a || !b || !(a->moves() || b->moves())) continue;
        const bool trigger = a->collider->isTrigger || b->collider->isTrigger;
        // Solid contacts are reported only when a dynamic body takes part, so a character against
        // a kinematic door makes no collision report.
        if (!trigger && !a->dynamic() && !b->dynamic()) continue;
        // Bullet may list the two bodies either way round. Putting the older collider first gives
        // a pair the same key in every step, which the comparison in DiffPairs depends on.
        if (b->collider->order() < a->collider->order()) std::swap(a, b);
        current_.push_back(Pair{a, b, a->collider->order(), b->collider->order(), trigger,
                                Glm(m->getContactPoint(touching).getPositionWorldOnA())});
    }
    std::sort(current_.begin(), current_.end());
    // Two solids may share several manifolds (compound parts): one pair each.
    current_.erase(
        std::unique(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.SameAs(y); }),
        current_.end());
}

// Anything without a rigid body, characters included, counts as standing still.
glm::vec3 PhysicsWorld::VelocityOf(const PhysicsBody& body) const {
    if (!body.rigidbody) return glm::vec3(0.0f);
    return Glm(static_cast<const btRigidBody*>(body.object.get())->getLinearVelocity());
}

void PhysicsWorld::DiffPairs() {
    // Each pair of `from` that `in` lacks (both sorted).
    auto missing = [](const std::vector<Pair>& from, const std::vector<Pair>& in, auto&& report) {
        // Walks both sorted lists once, with j only moving forward. If `from` holds pairs 1-2 and
        // 1-5 and `in` holds 1-5, then 1-2 is reported and 1-5 is matched.
        std::size_t j = 0;
        for (const Pair& p : from) {
            while (j < in.size() && in[j] < p) ++j;
            if (j == in.size() || !in[j].SameAs(p)) report(p);
        }
    };
    // Exits waiting from the last frame first, then this step's exits, then its enters.
    reports_.insert(reports_.end(), pendingExits_.begin(), pendingExits_.end());
    pendingExits_.clear();
    missing(previous_, current_, [this](const Pair& p) {
        // Solid pairs that part are dropped silently; only triggers report an exit.
        if (p.trigger) reports_.push_back(ExitOf(p));
    });
    missing(current_, previous_, [this](const Pair& p) {
        reports_.push_back(Report{p.trigger ? ReportKind::TriggerEnter : ReportKind::CollisionEnter, p.a->collider,
                                  p.b->collider, p.point, VelocityOf(*p.b) - VelocityOf(*p.a)});
    });
    // This step's pairs become the ones to compare with next time; the old list is cleared by the
    // next CollectPairs.
    std::swap(previous_, current_);
}

// The trigger's object hears first, then the other; both hear of the other collider.
void PhysicsWorld::Deliver(const Report& report) {
    Collider* a = report.a.Get();
    Collider* b = report.b.Get();
    // An earlier callback may have destroyed one of the colliders, in which case the report is
    // dropped.
    if (!a || !b) return;
    if (report.kind == ReportKind::CollisionEnter) {
        Collision toA{b, &b->gameObject(), b->attachedRigidbody(), report.point, report.relativeVelocity};
        SendTo(a->gameObject(), [&](Component& c) { c.OnCollisionEnter(toA); });
        // The stored velocity is b's minus a's, as a sees it, so b gets it negated. If a rests and
        // b falls at (0, -3, 0), a receives (0, -3, 0) and b receives (0, 3, 0).
        Collision toB{a, &a->gameObject(), a->attachedRigidbody(), report.point, -report.relativeVelocity};
        SendTo(b->gameObject(), [&](Component& c) { c.OnCollisionEnter(toB); });
        return;
    }
    // Pairs come in creation order, so the trigger may be second. When both are triggers that
    // order is kept.
    if (!a->isTrigger && b->isTrigger) std::swap(a, b);
    const bool enter = report.kind == ReportKind::TriggerEnter;
    SendTo(a->gameObject(), [&](Component& c) { enter ? c.OnTriggerEnter(*b) : c.OnTriggerExit(*b); });
    SendTo(b->gameObject(), [&](Component& c) { enter ? c.OnTriggerEnter(*a) : c.OnTriggerExit(*a); });
}

// ------------------------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const RayQuery& q, RaycastHit& hit) const {
    const float length = glm::length(q.direction);
    // Written as negated comparisons so that a NaN length or distance is refused too, along with
    // zero and negative ones.
    if (!(length > 0.0f) || !(q.maxDistance > 0.0f)) return false;
    const glm::vec3 dir = q.direction / length;
    // The cap keeps the ray's end point finite when the caller passes an infinite distance.
    const float distance = std::min(q.maxDistance, 1e5f);
    NearestRay ray;
    ray.hitTriggers = q.hitTriggers;
    ray.from = Bt(q.origin);
    ray.to = Bt(q.origin + dir * distance);
    world_->rayTest(ray.from, ray.to, ray);
    if (!ray.m_collisionObject) return false;
    const auto* body = static_cast<const PhysicsBody*>(ray.m_collisionObject->getUserPointer());
    hit.collider = body->collider;
    hit.gameObject = &body->collider->gameObject();
    hit.rigidbody = body->rigidbody;
    hit.point = Glm(ray.point);
    hit.normal = Glm(ray.normal.normalized());
    // The fraction is of the capped distance: 0.25 along a ray of 8 is 2 units.
    hit.distance = ray.m_closestHitFraction * distance;
    return true;
}

bool PhysicsWorld::Sweep(const PhysicsBody& body, const glm::vec3& from, const glm::vec3& to, SweepHit& hit) const {
    // The cast holds because MakeShape builds only convex shapes. The sweep keeps the body's
    // present rotation from start to end.
    const auto* convex = static_cast<const btConvexShape*>(body.shape.get());
    const btQuaternion rotation = body.object->getWorldTransform().getRotation();
    const btTransform start(rotation, Bt(from));
    const btTransform end(rotation, Bt(to));
    NearestSweep sweep(body.object.get(), start.getOrigin(), end.getOrigin());
    world_->convexSweepTest(convex, start, end, sweep, 0.0f);
    if (!sweep.hasHit()) return false;
    hit.fraction = sweep.m_closestHitFraction;
    hit.normal = Glm(sweep.m_hitNormalWorld);
    hit.point = Glm(sweep.m_hitPointWorld);
    hit.edge = UprightEdge(*sweep.m_hitCollisionObject, sweep.m_hitNormalWorld);
    return true;
}

// Puts the body at `centre` just for the test and then restores its pose. It returns the push out
// of the deepest overlap only, or zero when there is none, so CharacterBody::Recover calls it
// repeatedly to get clear of several solids.
glm::vec3 PhysicsWorld::Penetration(const PhysicsBody& body, const glm::vec3& centre) const {
    btCollisionObject* object = body.object.get();
    const btTransform saved = object->getWorldTransform();
    object->setWorldTransform(btTransform(saved.getRotation(), Bt(centre)));
    DeepestContact contact(object);
    world_->contactTest(object, contact);
    object->setWorldTransform(saved);
    return Glm(contact.push);
}

glm::vec3 PhysicsWorld::gravity() const {
    return Glm(world_->getGravity());
}
// Characters use only the y part, which they read afresh in each FixedStep.
void PhysicsWorld::SetGravity(const glm::vec3& g) {
    world_->setGravity(Bt(g));
}

}  // namespace engine
