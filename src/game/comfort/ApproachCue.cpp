/*
 * Turns the positions of live pursuers into three edge glows. Update starts each frame from zeroed
 * targets, Measure raises them to the strongest figure per side, and the opacities kept in shown_
 * then move towards those targets and go to the images. Because shown_ carries over between
 * frames, a lost cue fades instead of snapping off.
 */
#include "game/comfort/ApproachCue.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "game/level/Mover.h"
#include "game/level/Pursuer.h"
#include "platform/controls/ControlInput.h"
#include "platform/controls/PlayerControls.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterBody.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Image.h"

HH_REGISTER_COMPONENT(ApproachCue);

namespace {

// Past this angle from straight ahead a figure is behind rather than beside the player.
constexpr float kBehindDegrees = 135.0f;

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

}  // namespace

void ApproachCue::Describe(engine::TypeInfo<ApproachCue>& t) {
    t.field(HH_MEMBER(left))
        .field(HH_MEMBER(right))
        .field(HH_MEMBER(behind))
        .field(HH_MEMBER(chaseRange))
        .field(HH_MEMBER(nearRange))
        .field(HH_MEMBER(viewHalfAngle))
        .field(HH_MEMBER(strongest))
        .field(HH_MEMBER(fadePerSecond));
}

// An early return leaves the targets at zero, so the glows fade out when there are no active
// controls.
void ApproachCue::Measure(std::array<float, kSides>& target) const {
    const engine::PlayerControls* controls = engine().Get<engine::ControlInput>().activeControls();
    if (!controls) return;
    const engine::Transform* eye = controls->view.Get();
    if (!eye && controls->body) eye = &controls->body->transform();
    if (!eye) return;
    const glm::vec2 forward = Flat(eye->forward()), across = Flat(eye->right());
    for (const Pursuer* figure : Pursuer::Live()) {
        if (!figure->isActiveAndEnabled()) continue;
        const glm::vec2 to = Flat(figure->transform().position() - eye->position());
        const float range = figure->state() == Pursuer::State::Chase ? chaseRange : nearRange;
        // A chaser 3 m away with chaseRange 12 gives 1 - 3/12 = 0.75; a range of 0 gives no cue
        // and skips the division.
        const float strength = range > 0.0f ? std::clamp(1.0f - glm::length(to) / range, 0.0f, 1.0f) : 0.0f;
        if (strength <= 0.0f) continue;
        // Signed angle on the ground plane: 0 ahead, 90 right, -90 left, near 180 of either sign
        // behind.
        const float degrees = glm::degrees(std::atan2(glm::dot(to, across), glm::dot(to, forward)));
        if (std::abs(degrees) <= viewHalfAngle) continue;  // the player can see it
        const Side side = std::abs(degrees) > kBehindDegrees ? Behind : degrees > 0.0f ? Right : Left;
        target[side] = std::max(target[side], strength);
    }
}

void ApproachCue::Update() {
    std::array<float, kSides> target{};
    Measure(target);
    // At 3 per second and 60 frames a second the step is 0.05, so a full rise to 0.6 takes about
    // 12 frames.
    const float step = fadePerSecond * time().unscaledDeltaTime;
    const std::array<engine::Image*, kSides> glows{left.Get(), right.Get(), behind.Get()};
    for (int side = 0; side < kSides; ++side) {
        float& shown = shown_[side];
        const float wanted = target[side] * strongest;
        shown = Mover::MoveTowards(shown, wanted, step);
        if (glows[side]) glows[side]->color.a = shown;
    }
}
