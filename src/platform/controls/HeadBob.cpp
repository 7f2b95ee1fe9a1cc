#include "platform/controls/HeadBob.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterBody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.2831853f;
// How fast the bob fades in when walking starts and out when it stops (per second).
constexpr float kEase = 6.0f;

}  // namespace

HH_REGISTER_COMPONENT(HeadBob);

void HeadBob::Describe(TypeInfo<HeadBob>& t) {
    t.field(HH_MEMBER(body))
        .field(HH_MEMBER(bobHeight))
        .field(HH_MEMBER(swayDegrees))
        .field(HH_MEMBER(stepsPerMetre))
        .field(HH_MEMBER(walkSpeed));
}

void HeadBob::OnEnable() {
    enabled_ = engine().Get<PlayerPrefs>().GetInt(kPreferenceKey, 1) != 0;
    restPosition_ = transform().localPosition;
    restRotation_ = transform().localRotation;
    phase_ = weight_ = 0.0f;
}

void HeadBob::OnDisable() {
    transform().localPosition = restPosition_;
    transform().localRotation = restRotation_;
}

// The view's pitch belongs to the controls: the sway is a roll on top of whatever they set.
void HeadBob::Update() {
    const CharacterBody* b = body.Get();
    if (!enabled_ || !b) return;
    const float dt = time().deltaTime;
    const float speed = b->isGrounded() ? glm::length(b->velocity()) : 0.0f;
    const float pace = walkSpeed > 0.0f ? std::min(speed / walkSpeed, 1.5f) : 0.0f;
    weight_ += (std::min(pace, 1.0f) - weight_) * std::min(kEase * dt, 1.0f);
    phase_ = std::fmod(phase_ + speed * stepsPerMetre * dt * 0.5f, 1.0f);
    const float s = std::sin(phase_ * kTwoPi);
    const float bob = std::abs(s) * bobHeight * weight_;
    Transform& t = transform();
    t.localPosition = restPosition_ + glm::vec3(0.0f, bob, 0.0f);
    const glm::vec3 e = t.localEulerAngles();
    t.localRotation = EulerDegrees({e.x, e.y, s * swayDegrees * weight_});
}

}  // namespace engine
