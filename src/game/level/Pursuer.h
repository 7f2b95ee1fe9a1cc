#pragma once
// A pursuing figure (the nurse, the nun): patrols between named points, sees the player within
// `sightRadius` and `viewAngle` when nothing solid stands between them, chases along the
// navigation mesh, and once the player has been out of sight for `loseAfter` seconds goes to the
// last place it saw them and searches there for `searchTime` seconds before patrolling again.
// Walks through the `NavAgent` on its object; everything counts game time, so at a time scale of 0
// the figure stands still. Its hit volume (a trigger child with `Enemyhit`) moves with it.
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
class NavAgent;
class Transform;
}  // namespace engine

class Pursuer : public engine::Component {
public:
    enum class State { Patrol, Chase, Search };

    std::vector<engine::Ref<engine::Transform>> patrolPoints;
    engine::Ref<engine::Transform> target;  // the player; found by the tag "Player", shown or not, when not set
    float walkSpeed = 1.0f;
    float chaseSpeed = 2.2f;
    float sightRadius = 8.0f;
    float viewAngle = 100.0f;  // degrees, the whole cone
    float eyeHeight = 1.6f;
    float loseAfter = 3.0f;
    float searchTime = 5.0f;
    float patrolWait = 1.0f;

    Pursuer();
    ~Pursuer() override;
    // Every live figure, in creation order: the comfort cues ask each frame without a search.
    static std::span<Pursuer* const> Live();

    State state() const { return state_; }
    glm::vec3 lastSeen() const { return lastSeen_; }
    bool CanSeeTarget() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(engine::TypeInfo<Pursuer>& t);

private:
    void Patrol(float dt);
    void Chase(bool seen, float dt);
    void Search(float dt);
    void GoTo(const glm::vec3& place);
    glm::vec3 TargetEye() const;

    engine::NavAgent* agent_ = nullptr;
    State state_ = State::Patrol;
    std::size_t nextPoint_ = 0;
    float timer_ = 0.0f;
    glm::vec3 lastSeen_{0.0f};
    glm::vec3 requested_{0.0f};
    bool hasRequest_ = false;
};
