#pragma once
// The player's body: an upright capsule that walks where it is told, falls under gravity, slides
// along walls and climbs steps up to `stepOffset`. Every move is a sweep through the physics
// world, never a jump to the new place, so no speed or frame rate takes it through a closed door
// or a thin wall. It moves only in physics steps (so a time scale of 0 stops it) and reports to
// trigger volumes like any moving body. The object's origin is the feet; `center` defaults to the
// middle of the capsule.
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace engine {

class CharacterBody : public Collider {
public:
    CharacterBody();

    float radius = 0.3f;
    float height = 1.8f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees: steeper ground is a wall
    float skinWidth = 0.02f;   // kept between the capsule and what it touches

    ColliderShape LocalShape() const override;

    // Horizontal velocity in metres per second, kept until changed (the controls set it each frame).
    void SetMoveVelocity(const glm::vec3& velocity);
    glm::vec3 moveVelocity() const { return move_; }
    // Puts the feet at `position` now; it settles (and the volumes there report) in the next step.
    void Teleport(const glm::vec3& position);

    bool isGrounded() const { return grounded_; }
    float verticalSpeed() const { return verticalSpeed_; }
    // How far the last step actually carried it horizontally (metres per second).
    glm::vec3 velocity() const { return velocity_; }
    // Where to draw the body (and the camera it carries) this frame: between its feet after the last
    // two physics steps, by how far game time has run past the last one.
    glm::vec3 RenderPosition() const;

    void OnEnable() override;
    void OnDisable() override;

    // One physics step; called by the physics world.
    void FixedStep(float dt);

    static void Describe(TypeInfo<CharacterBody>& t);

private:
    glm::vec3 Sweep(const PhysicsBody& body, const glm::vec3& from, const glm::vec3& to, glm::vec3* normal, bool* hit,
                    bool* edge = nullptr) const;
    glm::vec3 Slide(const PhysicsBody& body, glm::vec3 centre, glm::vec3 move) const;
    glm::vec3 Recover(const PhysicsBody& body, glm::vec3 centre) const;

    glm::vec3 move_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 previousFeet_{0.0f};
    glm::vec3 steppedFeet_{0.0f};
    float verticalSpeed_ = 0.0f;
    bool grounded_ = false;
    bool recover_ = true;
};

}  // namespace engine
