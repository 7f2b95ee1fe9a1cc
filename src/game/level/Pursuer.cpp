#include "game/level/Pursuer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(Pursuer);

namespace {

// A chase asks for a new way only when the player has moved this far from the last one asked for.
constexpr float kRepathDistance = 0.3f;

std::vector<Pursuer*>& LiveFigures() {
    static std::vector<Pursuer*> figures;
    return figures;
}

bool SameOrInside(const engine::GameObject* hit, const engine::GameObject& target) {
    for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &target) return true;
    return false;
}

}  // namespace

Pursuer::Pursuer() {
    LiveFigures().push_back(this);
}

Pursuer::~Pursuer() {
    auto& figures = LiveFigures();
    figures.erase(std::find(figures.begin(), figures.end(), this));
}

std::span<Pursuer* const> Pursuer::Live() {
    return LiveFigures();
}

void Pursuer::Describe(engine::TypeInfo<Pursuer>& t) {
    t.field(HH_MEMBER(patrolPoints))
        .field(HH_MEMBER(target))
        .field(HH_MEMBER(walkSpeed))
        .field(HH_MEMBER(chaseSpeed))
        .field(HH_MEMBER(sightRadius))
        .field(HH_MEMBER(viewAngle))
        .field(HH_MEMBER(eyeHeight))
        .field(HH_MEMBER(loseAfter))
        .field(HH_MEMBER(searchTime))
        .field(HH_MEMBER(patrolWait));
}

void Pursuer::Awake() {
    agent_ = gameObject().GetComponent<engine::NavAgent>();
    if (!agent_) engine::Debug::LogError("Pursuer on '" + gameObject().Path() + "' needs a NavAgent on its object");
}

// The player is looked for among hidden objects too: a level may show its figures before its player
// (the second mode's levels bring the player up a second after the rooms), and sight checks that the
// player is shown.
void Pursuer::Start() {
    if (target) return;
    engine::Engine::Current().ForEachObject([this](engine::GameObject& o) {
        if (!target && !o.destroying() && o.CompareTag("Player") && o.GetComponent<engine::CharacterBody>())
            target = &o.transform();
    });
}

glm::vec3 Pursuer::TargetEye() const {
    const engine::Transform* t = target.Get();
    if (const auto* body = t->gameObject().GetComponent<engine::CharacterBody>()) return body->WorldCenter();
    return t->position() + glm::vec3(0.0f, eyeHeight * 0.5f, 0.0f);
}

// Within the radius and the cone, and the first solid on the line of sight is the player.
bool Pursuer::CanSeeTarget() const {
    const engine::Transform* t = target.Get();
    if (!t || !t->gameObject().activeInHierarchy()) return false;
    const glm::vec3 eye = transform().position() + glm::vec3(0.0f, eyeHeight, 0.0f);
    const glm::vec3 to = TargetEye() - eye;
    if (glm::length(to) > sightRadius) return false;
    const glm::vec3 forward = transform().forward();
    const glm::vec2 f(forward.x, forward.z);
    const glm::vec2 d(to.x, to.z);
    if (glm::length(d) > 1e-3f && glm::length(f) > 1e-3f) {
        const float cosine = glm::dot(glm::normalize(f), glm::normalize(d));
        if (cosine < std::cos(glm::radians(viewAngle * 0.5f))) return false;
    }
    engine::RaycastHit hit;
    return !engine::Physics::Linecast(engine(), eye, TargetEye(), hit) || SameOrInside(hit.gameObject, t->gameObject());
}

void Pursuer::GoTo(const glm::vec3& place) {
    if (hasRequest_ && glm::length(place - requested_) < kRepathDistance) return;
    requested_ = place;
    hasRequest_ = agent_->SetDestination(place);
}

void Pursuer::Update() {
    const float dt = time().deltaTime;
    if (!agent_ || dt <= 0.0f) return;
    const bool seen = CanSeeTarget();
    switch (state_) {
        case State::Patrol:
            Patrol(dt);
            break;
        case State::Chase:
            Chase(seen, dt);
            break;
        case State::Search:
            Search(dt);
            break;
    }
    if (seen && state_ != State::Chase) {
        state_ = State::Chase;
        Chase(true, dt);
    }
    agent_->speed = state_ == State::Chase ? chaseSpeed : walkSpeed;
}

void Pursuer::Patrol(float dt) {
    if (patrolPoints.empty()) return;
    if (hasRequest_ && !agent_->arrived()) return;
    timer_ += dt;
    if (hasRequest_ && timer_ < patrolWait) return;
    timer_ = 0.0f;
    const engine::Transform* point = patrolPoints[nextPoint_ % patrolPoints.size()].Get();
    nextPoint_ = (nextPoint_ + 1) % patrolPoints.size();
    hasRequest_ = false;
    if (point) GoTo(point->position());
}

void Pursuer::Chase(bool seen, float dt) {
    if (seen) {
        lastSeen_ = target->position();
        timer_ = 0.0f;
        GoTo(lastSeen_);
        return;
    }
    timer_ += dt;
    if (timer_ < loseAfter) return;  // still heading for where the player was last seen
    state_ = State::Search;
    timer_ = 0.0f;
    GoTo(lastSeen_);
}

void Pursuer::Search(float dt) {
    if (agent_->hasDestination() && !agent_->arrived()) return;
    timer_ += dt;
    if (timer_ < searchTime) return;
    state_ = State::Patrol;
    timer_ = 0.0f;
    hasRequest_ = false;
}
