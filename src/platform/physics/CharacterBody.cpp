#include "platform/physics/CharacterBody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/ColliderFields.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr int kSlideIterations = 4;
constexpr float kMaxFallSpeed = 50.0f;
// Walking down a slope or a low step keeps the feet on the ground.
constexpr float kGroundSnap = 0.05f;
// Pushed against an upright edge (a door jamb's corner, a pillar), the body slides round it with at
// least this share of the push: pushed nearly head-on, the round capsule's normal points almost
// straight back and the slide would all but stop on the corner.
constexpr float kEdgeSlip = 0.5f;
constexpr float kEdgeLean = 0.2f;

}  // namespace

HH_REGISTER_COMPONENT(CharacterBody);

// FixedStep treats the object's position as the feet; with this centre a capsule 1.8 high has its
// base exactly there.
CharacterBody::CharacterBody() {
    center = glm::vec3(0.0f, 0.9f, 0.0f);
}

void CharacterBody::Describe(TypeInfo<CharacterBody>& t) {
    DescribeCollider(t)
        .field(HH_MEMBER(radius), PositiveLength)
        .field(HH_MEMBER(height), PositiveLength)
        .field(HH_MEMBER(stepOffset))
        .field(HH_MEMBER(slopeLimit))
        .field(HH_MEMBER(skinWidth));
}

ColliderShape CharacterBody::LocalShape() const {
    // A capsule cannot be shorter than its two caps: radius 0.5 with height 0.6 gives a height of
    // 1.
    return {ColliderShape::Kind::Capsule, glm::vec3(radius * 2.0f, std::max(height, radius * 2.0f), radius * 2.0f)};
}

void CharacterBody::OnEnable() {
    Collider::OnEnable();
    engine().Get<PhysicsWorld>().AddCharacter(*this);
    recover_ = true;
}

void CharacterBody::OnDisable() {
    if (PhysicsWorld* world = engine().Find<PhysicsWorld>()) world->RemoveCharacter(*this);
    Collider::OnDisable();
}

glm::vec3 CharacterBody::RenderPosition() const {
    const glm::vec3 now = transform().position();
    // Moved since the last step (a teleport): no blending across the jump.
    if (glm::length(now - steppedFeet_) > 1e-4f) return now;
    return glm::mix(previousFeet_, now, time().fixedStepFraction);
}

// The vertical part is dropped, because FixedStep alone sets the vertical speed.
void CharacterBody::SetMoveVelocity(const glm::vec3& velocity) {
    move_ = glm::vec3(velocity.x, 0.0f, velocity.z);
}

void CharacterBody::Teleport(const glm::vec3& position) {
    transform().SetPosition(position);
    verticalSpeed_ = 0.0f;
    grounded_ = false;
    recover_ = true;
}

// Where the capsule gets to on the way from `from` to `to`, `skinWidth` short of what it meets.
glm::vec3 CharacterBody::Sweep(const PhysicsBody& body, const glm::vec3& from, const glm::vec3& to, glm::vec3* normal,
                               bool* hit, bool* edge) const {
    const glm::vec3 delta = to - from;
    const float length = glm::length(delta);
    *hit = false;
    if (length < 1e-6f) return from;
    PhysicsWorld::SweepHit h;
    if (!engine().Get<PhysicsWorld>().Sweep(body, from, to, h)) return to;
    *hit = true;
    *normal = h.normal;
    if (edge) *edge = h.edge;
    const float travel = std::max(0.0f, h.fraction * length - skinWidth);
    return from + delta * (travel / length);
}

glm::vec3 CharacterBody::Slide(const PhysicsBody& body, glm::vec3 centre, glm::vec3 move) const {
    for (int i = 0; i < kSlideIterations && glm::dot(move, move) > 1e-10f; ++i) {
        glm::vec3 normal{0.0f};
        bool hit = false;
        bool edge = false;
        const glm::vec3 reached = Sweep(body, centre, centre + move, &normal, &hit, &edge);
        if (!hit) return reached;
        const glm::vec3 left = centre + move - reached;
        centre = reached;
        // Slide along the wall in the horizontal plane: a wall's slope never lifts the body.
        glm::vec3 n(normal.x, 0.0f, normal.z);
        const float nl = glm::length(n);
        if (nl < 1e-4f) return centre;
        n /= nl;
        move = left - n * glm::dot(left, n);
        move.y = 0.0f;
        const float along = glm::length(move);
        const float slip = kEdgeSlip * glm::length(glm::vec3(left.x, 0.0f, left.z));
        if (edge && along < slip) {
            // Round the edge on the side the push leans to (either, pushed dead on), leaning off it a
            // little so the sweep sees the body leave the edge rather than graze it.
            const glm::vec3 side = along > 1e-6f ? move / along : glm::vec3(-n.z, 0.0f, n.x);
            move = (side + n * kEdgeLean) * slip;
        }
    }
    return centre;
}

glm::vec3 CharacterBody::Recover(const PhysicsBody& body, glm::vec3 centre) const {
    PhysicsWorld& world = engine().Get<PhysicsWorld>();
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 push = world.Penetration(body, centre);
        if (glm::dot(push, push) < 1e-10f) break;
        centre += push + glm::normalize(push) * (skinWidth * 0.5f);
    }
    return centre;
}

void CharacterBody::FixedStep(float dt) {
    PhysicsBody* body = physicsBody();
    if (!body || dt <= 0.0f) return;
    Transform& t = transform();
    const glm::vec3 offset = center + LocalShape().offset;
    const glm::vec3 start = t.position() + offset;
    glm::vec3 centre = start;
    if (recover_) {
        centre = Recover(*body, centre);
        recover_ = false;
    }

    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float gravity = engine().Get<PhysicsWorld>().gravity().y;
    verticalSpeed_ = grounded_ ? 0.0f : std::max(verticalSpeed_ + gravity * dt, -kMaxFallSpeed);
    const glm::vec3 horizontal = move_ * dt;
    const float climb = grounded_ && glm::dot(horizontal, horizontal) > 0.0f ? stepOffset : 0.0f;

    glm::vec3 normal{0.0f};
    bool hit = false;
    const glm::vec3 raised = Sweep(*body, centre, centre + up * climb, &normal, &hit);
    const float climbed = raised.y - centre.y;
    const glm::vec3 moved = Slide(*body, raised, horizontal);
    const float fall = -std::min(verticalSpeed_ * dt, 0.0f);
    const float drop = climbed + fall + (grounded_ ? kGroundSnap : 0.0f);
    glm::vec3 landed = Sweep(*body, moved, moved - up * drop, &normal, &hit);
    const bool walkable = hit && normal.y >= std::cos(glm::radians(slopeLimit));
    if (walkable) {
        grounded_ = true;
        verticalSpeed_ = 0.0f;
    } else {
        if (grounded_ && !hit) landed = moved - up * (climbed + fall);  // walked off an edge: start falling
        grounded_ = false;
    }
    // A step that found no floor under the raised body is undone rather than taken in mid-air.
    if (climbed > 0.0f && !walkable) {
        const glm::vec3 flat = Slide(*body, centre, horizontal);
        landed = flat - up * fall;
    }

    velocity_ = glm::vec3(landed.x - start.x, 0.0f, landed.z - start.z) / dt;
    const glm::vec3 feet = landed - offset;
    previousFeet_ = start - offset;
    steppedFeet_ = feet;
    t.SetPosition(feet);
    body->syncedPosition = t.position();
    body->syncedRotation = t.rotation();
    engine().Get<PhysicsWorld>().PlaceSolid(*body, landed, body->syncedRotation);
}

}  // namespace engine
