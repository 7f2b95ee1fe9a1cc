#include "game/level/Pursuer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "game/level/Noises.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(Pursuer);

namespace {

// A chase asks for a new way only when the player has moved this far from the last one asked for.
constexpr float kRepathDistance = 0.3f;
// The player's body at these speeds (m/s, horizontal) walks or runs; the controls walk at 1.6 and run at 3.2.
constexpr float kStepping = 0.3f;
constexpr float kRunning = 2.4f;
// A pause this long or longer is spent looking about; a look turns the head this far either way,
// once to each side and back every kLookPeriod seconds.
constexpr float kLookAboutPause = 1.5f;
constexpr float kLookDegrees = 70.0f;
constexpr float kLookPeriod = 4.0f;
// A search looks about this long at each place it checks, and gives up on a place it cannot reach in time.
constexpr float kSearchLook = 2.0f;
constexpr float kSearchLeg = 8.0f;
// Investigating and searching go at a hurry: this much faster than the round, never faster than a chase.
constexpr float kHurry = 1.4f;
// A wall this near a noise's place is the thing that made it (a door's own leaf), not one between.
constexpr float kNearSource = 0.6f;

// A function-local static is built on first use, so the list exists before the first constructor
// adds to it, whatever the order of static initialisation.
std::vector<Pursuer*>& LiveFigures() {
    static std::vector<Pursuer*> figures;
    return figures;
}

// Climbs from the hit object to the root, so a collider on a child of the player counts as the
// player. A null hit gives false.
bool SameOrInside(const engine::GameObject* hit, const engine::GameObject& target) {
    for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &target) return true;
    return false;
}

float Yaw(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

Pursuer::Pursuer() : turn_(static_cast<unsigned>(LiveFigures().size())) {
    LiveFigures().push_back(this);
}

// Relies on the constructor having added this pointer, since erasing the end iterator would be
// undefined. Erasing in place keeps the others in creation order.
Pursuer::~Pursuer() {
    auto& figures = LiveFigures();
    figures.erase(std::find(figures.begin(), figures.end(), this));
}

// The span looks straight into the list, so it must not be kept across the creation or destruction
// of a figure.
std::span<Pursuer* const> Pursuer::Live() {
    return LiveFigures();
}

void Pursuer::Describe(engine::TypeInfo<Pursuer>& t) {
    const auto notNegative = [](float v) { return v >= 0.0f ? "" : std::string("expected 0 or more"); };
    t.field(HH_MEMBER(patrolPoints))
        .field(HH_MEMBER(pauses),
               [](const std::vector<float>& v) {
                   return std::all_of(v.begin(), v.end(), [](float s) { return s >= 0.0f; })
                              ? ""
                              : std::string("expected pauses of 0 s or more");
               })
        .field(HH_MEMBER(target))
        .field(HH_MEMBER(walkSpeed), notNegative)
        .field(HH_MEMBER(chaseSpeed), notNegative)
        .field(HH_MEMBER(sightRadius), notNegative)
        .field(HH_MEMBER(viewAngle), notNegative)
        .field(HH_MEMBER(eyeHeight))
        .field(HH_MEMBER(hearing), notNegative)
        .field(HH_MEMBER(loseAfter), notNegative)
        .field(HH_MEMBER(investigateTime), notNegative)
        .field(HH_MEMBER(searchTime), notNegative)
        .field(HH_MEMBER(searchRadius), notNegative)
        .field(HH_MEMBER(patrolWait), notNegative);
}

void Pursuer::Awake() {
    agent_ = gameObject().GetComponent<engine::NavAgent>();
    if (!agent_) engine::Debug::LogError("Pursuer on '" + gameObject().Path() + "' needs a NavAgent on its object");
    noises_ = &engine().Get<Noises>();
    // Each figure searches in its own way, the same way every time the level is played.
    seed_ = static_cast<std::uint32_t>(std::hash<std::string>{}(gameObject().Path())) | 1u;
}

// The player is looked for among hidden objects too: a level may show its figures before its player
// (the second mode's levels bring the player up a second after the rooms), and sight checks that the
// player is shown.
void Pursuer::Start() {
    if (target) return;
    engine().ForEachObject([this](engine::GameObject& o) {
        if (!target && !o.destroying() && o.CompareTag("Player") && o.GetComponent<engine::CharacterBody>())
            target = &o.transform();
    });
}

// Needs a non-empty target, which CanSeeTarget checks before calling. Without a CharacterBody the
// aim is half of this figure's eyeHeight above the target's position, 0.8 at the default 1.6.
glm::vec3 Pursuer::TargetEye() const {
    const engine::Transform* t = target.Get();
    if (const auto* body = t->gameObject().GetComponent<engine::CharacterBody>()) return body->WorldCenter();
    return t->position() + glm::vec3(0.0f, eyeHeight * 0.5f, 0.0f);
}

glm::vec3 Pursuer::Ear() const {
    return transform().position() + glm::vec3(0.0f, eyeHeight, 0.0f);
}

// Within the radius and the cone, and the first solid on the line of sight is the player.
bool Pursuer::CanSeeTarget() const {
    const engine::Transform* t = target.Get();
    if (!t || !t->gameObject().activeInHierarchy()) return false;
    const glm::vec3 eye = Ear();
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

bool Pursuer::CanHear(const glm::vec3& place, float radius) const {
    const glm::vec3 ear = Ear();
    const float distance = glm::length(place - ear);
    float reach = radius * hearing;
    if (distance > reach) return false;
    engine::RaycastHit hit;
    const engine::Transform* t = target.Get();
    if (engine::Physics::Linecast(engine(), ear, place, hit) && hit.distance < distance - kNearSource &&
        !(t && SameOrInside(hit.gameObject, t->gameObject())))
        reach *= kWallDamping;
    return distance <= reach;
}

float Pursuer::PlayerNoise() const {
    const engine::Transform* t = target.Get();
    if (!t || !t->gameObject().activeInHierarchy()) return 0.0f;
    const auto* body = t->gameObject().GetComponent<engine::CharacterBody>();
    if (!body) return 0.0f;
    const glm::vec3 v = body->velocity();
    const float speed = glm::length(glm::vec2(v.x, v.z));
    return speed >= kRunning ? kRunNoise : speed >= kStepping ? kWalkNoise : 0.0f;
}

// The player's steps, then any noise made since the last frame; the latest place heard wins.
bool Pursuer::Listen(glm::vec3& heardAt) {
    bool heard = false;
    if (const float steps = PlayerNoise(); steps > 0.0f && CanHear(TargetEye(), steps)) {
        heardAt = target->position();
        heard = true;
    }
    noises_->Since(heardNoise_, [&](const Noises::Noise& n) {
        if (CanHear(n.place, n.radius)) {
            heardAt = n.place;
            heard = true;
        }
    });
    heardNoise_ = noises_->latest();
    return heard;
}

Pursuer::Gait Pursuer::gait() const {
    if (!agent_ || looking_ || glm::length(agent_->velocity()) < 0.1f) return Gait::Still;
    switch (state_) {
        case State::Chase:
            return Gait::Run;
        case State::Investigate:
        case State::Search:
            return Gait::Hurry;
        case State::Patrol:
            break;
    }
    return Gait::Walk;
}

float Pursuer::SpeedFor(State state) const {
    switch (state) {
        case State::Chase:
            return chaseSpeed;
        case State::Investigate:
        case State::Search:
            return std::min(walkSpeed * kHurry, std::max(chaseSpeed, walkSpeed));
        case State::Patrol:
            break;
    }
    return walkSpeed;
}

const char* Pursuer::StateName(State state) {
    static constexpr const char* kNames[] = {"patrol", "investigate", "chase", "search"};
    return kNames[static_cast<int>(state)];
}

void Pursuer::Enter(State state) {
    char line[160];  // written in place: a state change costs no allocation of its own
    std::snprintf(line, sizeof line, "%s: %s -> %s (game time %.1f s)", gameObject().name.c_str(), StateName(state_),
                  StateName(state), time().time);
    engine::Debug::Log(line);
    state_ = state;
    timer_ = 0.0f;
    stateTime_ = 0.0f;
    looking_ = false;
    atPoint_ = false;
    hasRequest_ = false;
}

// Compares with the last place requested, not the last one offered, so small moves add up: with
// steps of 0.2 the first is skipped and the second, 0.4 away, is sent. A refused request leaves
// hasRequest_ false, and the next call tries again.
void Pursuer::GoTo(const glm::vec3& place) {
    if (hasRequest_ && glm::length(place - requested_) < kRepathDistance) return;
    requested_ = place;
    hasRequest_ = agent_->SetDestination(place);
}

// At the place asked for, or as near as a shut door or a wall lets it come, or the place cannot be reached.
bool Pursuer::ThereOrStuck() const {
    return !hasRequest_ || agent_->arrived() || agent_->blocked();
}

bool Pursuer::LookAbout(float dt, float seconds) {
    if (!looking_) {
        agent_->Stop();  // it stands where it is, not where the crowd would still edge it
        hasRequest_ = false;
        looking_ = true;
        lookTime_ = 0.0f;
        lookFrom_ = Yaw(transform());
    }
    lookTime_ += dt;
    const float turn = kLookDegrees * std::sin(lookTime_ * 6.2831853f / kLookPeriod);
    transform().SetRotation(engine::EulerDegrees({0.0f, lookFrom_ + turn, 0.0f}));
    if (lookTime_ < seconds) return true;
    looking_ = false;
    return false;
}

void Pursuer::Update() {
    const float dt = time().deltaTime;
    if (!agent_ || dt <= 0.0f) return;
    stateTime_ += dt;
    // Sight is looked at every other frame, figures taking turns: a thirtieth of a second late at
    // worst, and half the rays of a crowd.
    if ((time().frameCount + turn_) % 2 == 0) seen_ = CanSeeTarget();
    const bool seen = seen_;
    glm::vec3 heardAt(0.0f);
    const bool heard = !seen && Listen(heardAt);
    if (seen) {
        heardNoise_ = noises_->latest();  // what it sees outweighs anything it might hear
        if (state_ != State::Chase) Enter(State::Chase);
        lastSeen_ = target->position();
        lostFor_ = 0.0f;
        GoTo(lastSeen_);
    } else if (state_ == State::Chase) {
        // Out of sight but heard close behind a corner: it keeps after the sound.
        if (heard) {
            lastSeen_ = heardAt;
            lostFor_ = 0.0f;
        }
        lostFor_ += dt;
        GoTo(lastSeen_);
        if (lostFor_ >= loseAfter) {
            Enter(State::Search);
            GoTo(lastSeen_);
        }
    } else if (heard) {
        if (state_ != State::Investigate) Enter(State::Investigate);
        looking_ = false;
        timer_ = 0.0f;
        GoTo(heardAt);
    }
    switch (state_) {
        case State::Patrol:
            Patrol(dt);
            break;
        case State::Investigate:
            Investigate(dt);
            break;
        case State::Search:
            Search(dt);
            break;
        case State::Chase:
            break;
    }
    agent_->speed = SpeedFor(state_);
}

void Pursuer::Patrol(float dt) {
    if (patrolPoints.empty()) {  // a figure without a round stands, looking about if its pause is long
        if (patrolWait >= kLookAboutPause) LookAbout(dt, kLookPeriod);
        return;
    }
    const std::size_t at = nextPoint_ % patrolPoints.size();
    if (!atPoint_) {
        if (!hasRequest_) {
            if (const engine::Transform* point = patrolPoints[at].Get()) GoTo(point->position());
            if (!hasRequest_) atPoint_ = true;  // an unreachable point is passed over after its pause
            return;
        }
        if (!ThereOrStuck()) return;
        agent_->Stop();
        atPoint_ = true;
        timer_ = 0.0f;
    }
    const float pause = at < pauses.size() ? pauses[at] : patrolWait;
    timer_ += dt;
    if (pause >= kLookAboutPause && LookAbout(dt, pause)) return;
    if (timer_ < pause) return;
    looking_ = false;
    atPoint_ = false;
    hasRequest_ = false;
    nextPoint_ = (at + 1) % patrolPoints.size();
}

void Pursuer::Investigate(float dt) {
    if (!looking_ && !ThereOrStuck()) return;
    if (!LookAbout(dt, investigateTime)) Enter(State::Patrol);
}

void Pursuer::Search(float dt) {
    if (stateTime_ >= searchTime && !looking_) {
        Enter(State::Patrol);
        return;
    }
    timer_ += dt;
    if (!looking_ && !ThereOrStuck() && timer_ < kSearchLeg) return;
    if (LookAbout(dt, kSearchLook)) return;
    // The next place to check: somewhere that can be walked to from where the player was.
    timer_ = 0.0f;
    glm::vec3 place(0.0f);
    if (engine().Get<engine::Navigation>().RandomPointAround(lastSeen_, searchRadius, seed_, place)) {
        hasRequest_ = false;
        GoTo(place);
    }
}
