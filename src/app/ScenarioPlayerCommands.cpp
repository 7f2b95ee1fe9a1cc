// Scenario commands that act through the player's body and controls: teleport, teleport-tag,
// walk-to, run-to, route, look-at, stick, look, expect-near, expect-far.
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/ScenarioRunner.h"
#include "game/level/Pursuer.h"
#include "platform/controls/ControlInput.h"
#include "platform/controls/PlayerControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectQueries.h"
#include "platform/geometry/Shape.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"

namespace app {
namespace {

// No closer than this to the goal for 2 s is "stuck".
constexpr float kProgress = 0.05f;
constexpr float kStuckSeconds = 2.0f;
constexpr float kArrived = 0.4f;  // metres from the goal, for an object without a volume to stand in

std::string Where(const glm::vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// A place to stand in: the centre of the object's collider, else its position.
glm::vec3 PointOf(const engine::GameObject& o) {
    const auto* c = o.GetComponent<engine::Collider>();
    return c ? c->WorldCenter() : o.transform().position();
}

// Inside the object's box volume (a trigger or a shape), or near its point.
// `reach` widens the box sideways: the body touches the volume once its capsule's side does.
bool Inside(const engine::GameObject& o, const glm::vec3& p, float reach = 0.0f) {
    const auto* box = o.GetComponent<engine::BoxCollider>();
    const auto* shape = o.GetComponent<engine::Shape>();
    glm::vec3 size = box ? box->size : shape && shape->kind == engine::ShapeKind::Box ? shape->size : glm::vec3(0.0f);
    if (size.x > 0.0f) {
        const engine::Transform& t = o.transform();
        const glm::vec3 local = glm::inverse(t.rotation()) * (p - PointOf(o)) / glm::max(t.lossyScale(), 1e-6f);
        if (std::abs(local.x) <= size.x / 2 + reach && std::abs(local.y) <= size.y / 2 + 1.0f &&
            std::abs(local.z) <= size.z / 2 + reach)
            return true;
    }
    const glm::vec3 d = PointOf(o) - p;
    return glm::length(glm::vec2(d.x, d.z)) <= kArrived && std::abs(d.y) <= 2.0f;
}

float PathLength(const std::vector<glm::vec3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

// What stands in the way of a body heading `way`: a ray at knee and at chest height.
std::string Blocker(const engine::CharacterBody& b, const glm::vec3& way) {
    const glm::vec3 feet = b.transform().position();
    for (const float height : {0.2f, b.height * 0.5f, b.height * 0.9f}) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(b.engine(), feet + glm::vec3(0.0f, height, 0.0f), way, b.radius + 0.5f, hit) &&
            hit.gameObject != &b.gameObject() && !hit.collider->isTrigger)
            return " against '" + hit.gameObject->Path() + "'";
    }
    return "";
}

// The stick (and the run key) stay where a command left them until the command ends, however it ends.
struct StickRelease {
    engine::ControlInput& input;
    ~StickRelease() {
        input.SetScriptedStick(glm::vec2(0.0f));
        input.SetKey(engine::ControlKey::Run, false);
    }
};

// The hit of a figure writes this line (the hound's catch takes the player's body away).
constexpr const char* kCaughtLine = "CamDown";
constexpr const char* kPressPrefix = "press:";

}  // namespace

engine::ControlInput& ScenarioRunner::Input() const {
    return session_.engine().Get<engine::ControlInput>();
}

void ScenarioRunner::DefinePlayer() {
    auto body = [this]() -> engine::CharacterBody& {
        auto* b = engine::FindObjectOfType<engine::CharacterBody>(session_.engine());
        if (!b) Expect("no active player body (CharacterBody)");
        return *b;
    };
    auto controls = [this]() -> engine::PlayerControls& {
        auto* c = engine::FindObjectOfType<engine::PlayerControls>(session_.engine());
        if (!c || !c->enabled()) Expect("the player controls are not active");
        return *c;
    };
    auto placeAt = [](engine::CharacterBody& b, const glm::vec3& centre) { b.Teleport(centre - b.center); };
    Add("teleport", 1, 1, [=, this](Args a) { placeAt(body(), PointOf(Object(a[0]))); });
    Add("teleport-tag", 1, 1, [=, this](Args a) {
        engine::CharacterBody& b = body();
        const glm::vec3 from = b.WorldCenter();
        const engine::Collider* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const engine::Collider* c : engine::FindObjectsOfType<engine::Collider>(session_.engine())) {
            if (!c->isTrigger || !c->inWorld() || !c->CompareTag(a[0])) continue;
            const float d = glm::length(c->WorldCenter() - from);
            if (d < best) best = d, nearest = c;
        }
        if (!nearest) Expect("no active trigger volume tagged " + a[0]);
        placeAt(b, nearest->WorldCenter());
    });
    // A level's walk-through reports its route and its play time.
    Add("route-report", 0, 0, [this](Args) {
        std::printf("route: %.1f m walked, %.1f s of play since start-level\n", walkedMetres_, playedSeconds_);
        std::fflush(stdout);
    });
    // For tuning a level's rounds: where the player and each figure are, every SECONDS of play (0 stops).
    Add("trace-figures", 1, 1, [this](Args a) {
        traceEvery_ = Number(a[0]);
        nextTrace_ = playedSeconds_;
    });
    Add("walk-to", 1, 2, [this](Args a) { WalkTo(a[0], a.size() > 1 ? Number(a[1]) : 60.0f); });
    Add("run-to", 1, 2, [this](Args a) { WalkTo(a[0], a.size() > 1 ? Number(a[1]) : 60.0f, true); });
    Add("route", 3, 40, [this](Args a) { Route(a); });
    Add("look-at", 1, 1, [=, this](Args a) { controls().LookAt(PointOf(Object(a[0]))); });
    Add("stick", 3, 3, [this](Args a) {
        const glm::vec2 stick(Number(a[0]), Number(a[1]));
        if (std::abs(stick.x) > 1.0f || std::abs(stick.y) > 1.0f) BadScript("the stick goes from -1 to 1 on each axis");
        StickRelease release{Input()};
        Input().SetScriptedStick(stick);
        RunFrames(FramesFor(a[2]));
    });
    Add("look", 2, 2, [this](Args a) {
        Input().AddScriptedLook({Number(a[0]), Number(a[1])});
        RunFrames(1);
    });
    auto distance = [=, this](Args a) {
        const float metres = Number(a[1]);
        if (metres < 0.0f) BadScript("a distance cannot be negative");
        return std::pair(glm::length(PointOf(Object(a[0])) - body().WorldCenter()), metres);
    };
    Add("expect-near", 2, 2, [=, this](Args a) {
        const auto [d, metres] = distance(a);
        if (d > metres) Expect(a[0] + " is " + std::to_string(d) + " m from the player, expected at most " + a[1]);
    });
    Add("expect-far", 2, 2, [=, this](Args a) {
        const auto [d, metres] = distance(a);
        if (d < metres) Expect(a[0] + " is " + std::to_string(d) + " m from the player, expected at least " + a[1]);
    });
}

void ScenarioRunner::TraceFigures() const {
    std::printf("trace %.1f s:", playedSeconds_);
    if (const auto* b = engine::FindObjectOfType<engine::CharacterBody>(session_.engine())) {
        const glm::vec3 p = b->transform().position();
        std::printf(" player %.1f %.1f", p.x, p.z);
    }
    for (const Pursuer* f : Pursuer::Live()) {
        if (!f->isActiveAndEnabled()) continue;
        const glm::vec3 p = f->transform().position();
        std::printf(" | %s %s%s %.1f %.1f", f->gameObject().name.c_str(), Pursuer::StateName(f->state()),
                    f->lookingAbout() ? " looking" : "", p.x, p.z);
    }
    std::printf("\n");
    std::fflush(stdout);
}

// A player's way through a level, as the difficulty checks play it: `route walk|run caught|escapes
// STEP...`, each step a place to walk (or run, as long as the breath lasts) to, or `press:NAME` for a
// button. "caught" passes once a figure catches the player on the way (the rest is skipped) and fails
// if the way ends without it; "escapes" the other way round.
void ScenarioRunner::Route(Args a) {
    if (a[0] != "walk" && a[0] != "run") BadScript("expected walk or run, found " + ("'" + a[0] + "'"));
    if (a[1] != "caught" && a[1] != "escapes") BadScript("expected caught or escapes, found " + ("'" + a[1] + "'"));
    const bool run = a[0] == "run";
    const bool wantCaught = a[1] == "caught";
    const std::size_t since = session_.log().LineCount();
    bool caught = false;
    for (std::size_t i = 2; i < a.size() && !caught; ++i) {
        if (a[i].starts_with(kPressPrefix)) {
            const std::string button = a[i].substr(std::string_view(kPressPrefix).size());
            auto* b = Object(button, engine::ObjectResolver::Among::Active).GetComponent<engine::Button>();
            if (!b || !b->Press()) Expect("the button on " + ("'" + button + "'") + " cannot be pressed");
            continue;
        }
        caught = WalkTo(a[i], 180.0f, run, &since);
    }
    if (caught && !wantCaught) Expect("caught on the way, expected to escape");
    if (!caught && wantCaught) Expect("walked the whole way without being caught");
}

// Walks with the real controls: each frame the stick points at the next corner of the way.
bool ScenarioRunner::WalkTo(const std::string& name, float timeout, bool run, const std::size_t* caughtSince) {
    const auto caught = [&] { return caughtSince && session_.log().CountSince(*caughtSince, kCaughtLine) > 0; };
    const engine::GameObject& target = Object(name);
    const glm::vec3 goal = PointOf(target);
    engine::Ref<engine::CharacterBody> body = engine::FindObjectOfType<engine::CharacterBody>(session_.engine());
    if (!body) Expect("no active player body (CharacterBody)");
    engine::CharacterBody* b = body.Get();
    engine::Navigation& nav = session_.engine().Get<engine::Navigation>();
    std::vector<glm::vec3> corners;
    const glm::vec3 start = b->transform().position();
    if (!nav.FindPath(start, goal, corners))
        Expect("walk-to " + name + ": no path from " + Where(start) + " to " + Where(goal) +
               (nav.error().empty() ? "" : " (" + nav.error() + ")"));
    StickRelease release{Input()};
    Input().SetKey(engine::ControlKey::Run, run);
    float best = PathLength(corners);
    float sinceProgress = 0.0f;
    glm::vec3 way(0.0f);
    for (float walked = 0.0f; walked <= timeout; walked += dt_) {
        const glm::vec3 at = b->transform().position();
        if (caught()) return true;
        if (Inside(target, b->WorldCenter()) || Inside(target, at)) return false;
        // A volume that takes the controls away when touched (an end point) is reached at the touch.
        const auto controls = engine::FindObjectOfType<engine::PlayerControls>(session_.engine());
        if (Inside(target, b->WorldCenter(), b->radius) && !(controls && controls->isActiveAndEnabled())) return false;
        if (nav.FindPath(at, goal, corners)) {
            const float left = PathLength(corners);
            if (left < best - kProgress) best = left, sinceProgress = 0.0f;
            glm::vec3 next = corners.back();
            for (std::size_t i = 1; i < corners.size(); ++i)
                if (glm::length(glm::vec2(corners[i].x - at.x, corners[i].z - at.z)) > 0.1f) {
                    next = corners[i];
                    break;
                }
            way = glm::vec3(next.x - at.x, 0.0f, next.z - at.z);
            if (glm::length(way) > 1e-4f) way = glm::normalize(way);
            const engine::Transform& turn = b->transform();
            Input().SetScriptedStick({glm::dot(way, turn.right()), glm::dot(way, turn.forward())});
        }
        sinceProgress += dt_;
        if (sinceProgress >= kStuckSeconds && caughtSince && !(controls && controls->isActiveAndEnabled()))
            return true;  // the controls taken away on the way: the hound's catch
        if (sinceProgress >= kStuckSeconds)
            Expect("walk-to " + name + ": stuck at " + Where(at) + Blocker(*b, way) + " for 2 s, " +
                   std::to_string(best) + " m short");
        // Taken before the frame, in which the body may go away.
        const glm::vec3 centre = at + b->center;
        const float reach = b->radius + 0.05f;
        RunFrames(1);
        if (gameQuit_) return false;
        b = body.Get();
        if (!b || !b->isActiveAndEnabled()) {
            if (Inside(target, centre, reach)) return false;  // the level ended at the touch
            if (caughtSince) return true;
            Expect("walk-to " + name + ": the player's body went away at " + Where(at));
        }
        const glm::vec3 moved = b->transform().position() - at;
        walkedMetres_ += glm::length(glm::vec2(moved.x, moved.z));
    }
    Expect("walk-to " + name + ": not there after " + std::to_string(timeout) + " s, at " +
           Where(b->transform().position()));
}

}  // namespace app
