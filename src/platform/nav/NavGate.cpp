#include "platform/nav/NavGate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/Navigation.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {
namespace {

// A door turned this far, or slid this far, no longer fills its doorway.
constexpr float kOpenDegrees = 20.0f;
constexpr float kOpenMetres = 0.3f;

}  // namespace

HH_REGISTER_COMPONENT(NavGate);

void NavGate::Describe(TypeInfo<NavGate>& t) {
    t.field(HH_MEMBER(size), [](const glm::vec3& v) {
         return v.x > 0.0f && v.y > 0.0f && v.z > 0.0f ? "" : std::string("expected a size above 0 on every axis");
     }).field(HH_MEMBER(center));
}

void NavGate::OnEnable() {
    if (!captured_) {
        const Transform& t = transform();
        startPosition_ = t.localPosition;
        startRotation_ = t.localRotation;
        worldAxes_ = glm::mat3_cast(t.rotation());
        worldCentre_ = glm::vec3(t.LocalToWorld() * glm::vec4(center, 1.0f));
        half_ = glm::abs(size * t.lossyScale()) * 0.5f;
        captured_ = true;
    }
    engine().Get<Navigation>().AddGate(*this);
}

void NavGate::OnDisable() {
    if (Navigation* nav = engine().Find<Navigation>()) nav->RemoveGate(*this);
}

bool NavGate::open() const {
    const Transform& t = transform();
    if (glm::length(t.localPosition - startPosition_) > kOpenMetres) return true;
    const float cosHalf = std::abs(glm::dot(t.localRotation, startRotation_));
    return 2.0f * glm::degrees(std::acos(std::min(cosHalf, 1.0f))) > kOpenDegrees;
}

}  // namespace engine
