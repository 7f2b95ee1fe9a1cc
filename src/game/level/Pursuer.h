#pragma once
// A pursuing figure (the nurse, the nun, the orderly). It walks a round of named points, standing
// at each for its pause and looking about during a long one (Patrol); sees the player within
// `sightRadius` and `viewAngle` when nothing solid stands between them; hears the player's steps
// (walking carries kWalkNoise metres, running kRunNoise, standing still nothing) and the level's
// noises (Noises: a door the player opens, the hammer landing), a wall between cutting a sound's
// reach to kWallDamping of it. What it hears it goes to at a hurry and looks about there for
// `investigateTime` (Investigate); whom it sees it chases along the navigation mesh at `chaseSpeed`
// (Chase); a player out of sight and hearing for `loseAfter` seconds it looks for, first where they
// were, then at places within `searchRadius` that can be walked to from there, for `searchTime`
// (Search), before walking its round again. Everything counts game time, so at a time scale of 0 the
// figure stands still. Its hit volume (a trigger child with `Enemyhit`) moves with it.
#include <cstdint>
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
class Noises;

class Pursuer : public engine::Component {
public:
    enum class State { Patrol, Investigate, Chase, Search };
    // How it moves now, for its animation and the sound of its steps and breath.
    enum class Gait { Still, Walk, Hurry, Run };

    // How far the player's steps carry in the open, in metres, and what a wall between leaves of a sound.
    static constexpr float kWalkNoise = 3.0f;
    static constexpr float kRunNoise = 10.0f;
    static constexpr float kWallDamping = 0.35f;

    std::vector<engine::Ref<engine::Transform>> patrolPoints;
    std::vector<float> pauses;              // seconds at each point, `patrolWait` where not given
    engine::Ref<engine::Transform> target;  // the player; found by the tag "Player", shown or not, when not set
    float walkSpeed = 1.0f;
    float chaseSpeed = 2.2f;
    float sightRadius = 8.0f;
    float viewAngle = 100.0f;  // degrees, the whole cone
    float eyeHeight = 1.6f;
    float hearing = 1.0f;  // a factor on how far every sound carries to this figure
    float loseAfter = 3.0f;
    float investigateTime = 4.0f;
    float searchTime = 10.0f;
    float searchRadius = 8.0f;
    float patrolWait = 1.0f;

    Pursuer();
    ~Pursuer() override;
    // Every live figure, in creation order: the comfort cues ask each frame without a search.
    static std::span<Pursuer* const> Live();

    State state() const { return state_; }
    static const char* StateName(State state);
    Gait gait() const;
    // True while it stands turning its head from side to side (a pause, the end of a hunt).
    bool lookingAbout() const { return looking_; }
    glm::vec3 lastSeen() const { return lastSeen_; }
    bool CanSeeTarget() const;
    // Whether a sound made at `place` that carries `radius` metres in the open reaches this figure.
    bool CanHear(const glm::vec3& place, float radius) const;
    // How far the player's steps carry this frame (0 standing still or hidden).
    float PlayerNoise() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(engine::TypeInfo<Pursuer>& t);

private:
    bool Listen(glm::vec3& heardAt);
    void Patrol(float dt);
    void Investigate(float dt);
    void Search(float dt);
    void Enter(State state);
    void GoTo(const glm::vec3& place);
    bool ThereOrStuck() const;
    // Turns the standing figure's head from side to side; false once `seconds` have passed.
    bool LookAbout(float dt, float seconds);
    float SpeedFor(State state) const;
    glm::vec3 TargetEye() const;
    glm::vec3 Ear() const;

    engine::Ref<engine::NavAgent> agent_;  // empty once the agent is gone, never dangling
    const Noises* noises_ = nullptr;
    State state_ = State::Patrol;
    std::size_t nextPoint_ = 0;
    bool atPoint_ = false;
    float timer_ = 0.0f;      // time in the current step of a state
    float stateTime_ = 0.0f;  // time in the current state
    float lostFor_ = 0.0f;
    float lookTime_ = 0.0f;
    float lookFrom_ = 0.0f;  // the facing a look about turns around
    bool looking_ = false;
    bool seen_ = false;
    unsigned turn_ = 0;  // which frames it looks for the player on
    std::uint64_t heardNoise_ = 0;
    std::uint32_t seed_ = 1;
    glm::vec3 lastSeen_{0.0f};
    glm::vec3 requested_{0.0f};
    bool hasRequest_ = false;
};
