/*
 * Remembers the object's local pose when first enabled and reports the gate open once the object
 * has slid or turned far enough from it.
 */
#include "platform/nav/NavGate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {
namespace {

// A door turned this far, or slid this far, no longer fills its doorway.
constexpr float kOpenDegrees = 20.0f;
constexpr float kOpenMetres = 0.3f;

}  // namespace

HH_REGISTER_COMPONENT(NavGate);

void NavGate::Describe(TypeInfo<NavGate>& t) {
    t.field(HH_MEMBER(size), PositiveSize).field(HH_MEMBER(center));
}

void NavGate::OnEnable() {
    // Done once only: enabling again with the door ajar must not make that pose the closed one.
    if (!captured_) {
        const Transform& t = transform();
        startPosition_ = t.localPosition;
        startRotation_ = t.localRotation;
        area_ = NavGeometry::AreaOf(t, size, center);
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
    // The dot of two unit quaternions is the cosine of half the angle between them; abs is there
    // because q and -q are the same rotation. A 30 degree turn gives about 0.966, so 15 doubled:
    // open. Rounding above 1 would make acos NaN, hence the min.
    const float cosHalf = std::abs(glm::dot(t.localRotation, startRotation_));
    return 2.0f * glm::degrees(std::acos(std::min(cosHalf, 1.0f))) > kOpenDegrees;
}

}  // namespace engine
