/*
 * Each frame the object's rotation is rebuilt from the one it had at Start, so the swing never
 * builds up error.
 */
#include "game/level/Rocker.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(Rocker);

void Rocker::Describe(engine::TypeInfo<Rocker>& t) {
    t.field(HH_MEMBER(degrees)).field(HH_MEMBER(period));
}

void Rocker::Start() {
    rest_ = transform().localRotation;
}

void Rocker::Update() {
    if (period <= 0.0f) return;
    // Worked out in double, so a long game time loses no smoothness: time 3.0 over period 2.4 is
    // 1.25, phase 0.25, the full swing to one side.
    const double phase = std::fmod(time().time / static_cast<double>(period), 1.0);
    const float angle = glm::radians(degrees) * std::sin(glm::two_pi<float>() * static_cast<float>(phase));
    transform().localRotation = rest_ * glm::angleAxis(angle, glm::vec3(1.0f, 0.0f, 0.0f));
}
