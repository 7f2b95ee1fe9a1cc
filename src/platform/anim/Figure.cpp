/*
 * Chooses and times the clips of a figure from how its object moves, and leaves the results for
 * others to read. Each Update measures ground speed, picks a clip unless Play has taken over, then
 * advances both layers, the fade and the head turn. Awake must come first, as it finds the
 * "Attack" parameter and sets the position that the first speed is measured from.
 */
#include "platform/anim/Figure.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/model/Prop.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {
namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kLookEase = 4.0f;  // per second

}  // namespace

HH_REGISTER_COMPONENT(Figure);

void Figure::Describe(TypeInfo<Figure>& t) {
    t.field(HH_MEMBER(look), ModelNameProblem);
}

void Figure::Awake() {
    if (const auto* animator = gameObject().GetComponent<Animator>()) {
        for (std::size_t i = 0; i < animator->parameters.size() && attack_ == kNone; ++i)
            if (animator->parameters[i].name == "Attack") attack_ = i;
    }
    lastPosition_ = transform().position();
}

bool Figure::Flag(std::size_t index) const {
    if (index == kNone) return false;
    const auto* animator = gameObject().GetComponent<Animator>();
    // The index was cached in Awake while the parameter list is public, so its bound is checked on
    // each read.
    return animator && index < animator->parameters.size() && animator->parameters[index].value;
}

void Figure::Play(FigureClip clip) {
    // Set before the early return, so asking for the clip already playing still ends the automatic
    // choice.
    directed_ = true;
    if (clip == current_.clip) return;
    // Only two layers exist: a change during a fade drops the older one at once.
    previous_ = current_;
    current_ = {clip, 0.0f};
    fade_ = 0.0f;
}

void Figure::LookAt(const glm::vec3& point, bool on) {
    lookPoint_ = point;
    looking_ = on;
}

void Figure::Update() {
    const float dt = time().deltaTime;
    const glm::vec3 now = transform().position();
    glm::vec3 moved = now - lastPosition_;
    moved.y = 0.0f;
    lastPosition_ = now;
    // Smoothed, so a physics step that lands in one frame and not the next does not flicker the gait.
    const float measured = dt > 0.0f ? glm::length(moved) / dt : 0.0f;
    // At dt 0.02 the speed closes 16% of the gap; from dt 0.125 on it jumps straight to the
    // measured value. With dt 0 it stays as it was.
    speed_ += (measured - speed_) * std::min(1.0f, dt * 8.0f);

    if (!directed_) {
        const FigureClip wanted = Flag(attack_)          ? FigureClip::Catch
                                  : speed_ > kChaseSpeed ? FigureClip::Chase
                                  : walking()            ? FigureClip::Walk
                                                         : FigureClip::Idle;
        Play(wanted);
        // Play marks the figure as directed, so this choice of its own has to undo that or it
        // would be the last.
        directed_ = false;
    }
    // A gait plays at the pace of the ground covered, so the feet do not slide.
    auto rate = [&](FigureClip clip) {
        // At 0.25 m/s the ratio is about 0.23 and is held at 0.5; 2.2 m/s gives the full 2.
        if (clip == FigureClip::Walk) return std::clamp(speed_ / kWalkPace, 0.5f, 2.0f);
        if (clip == FigureClip::Chase) return std::clamp(speed_ / kChasePace, 0.6f, 1.6f);
        return 1.0f;
    };
    current_.time += dt * rate(current_.clip);
    previous_.time += dt * rate(previous_.clip);
    fade_ = std::min(1.0f, fade_ + dt / kFadeSeconds);
    // At 4 per second the turn takes a quarter of a second from none to full.
    lookWeight_ = std::clamp(lookWeight_ + (looking_ ? dt : -dt) * kLookEase, 0.0f, 1.0f);
}

}  // namespace engine
