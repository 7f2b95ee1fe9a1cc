/*
 * Measures how far a point lies from a place's axis-aligned box, centred on its object, and sets
 * the limits on the place's fields.
 */
#include "platform/lighting/Atmosphere.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(Atmosphere);

float Atmosphere::DistanceOutside(const glm::vec3& point) const {
    if (size == glm::vec3(0.0f)) return 0.0f;
    // Per axis, a negative value means within the box and counts as 0. With a size of 10, a point
    // 7 along x gives 7 - 5 = 2.
    const glm::vec3 away = glm::abs(point - transform().position()) - 0.5f * size;
    return glm::length(glm::max(away, glm::vec3(0.0f)));
}

void Atmosphere::Describe(TypeInfo<Atmosphere>& t) {
    t.field(HH_MEMBER(color))
        .field(HH_MEMBER(density),
               [](float d) { return d > 0.0f && d <= 2.0f ? std::string() : "must lie above 0, at most 2"; })
        .field(HH_MEMBER(size), [](const glm::vec3& s) {
            return s.x >= 0.0f && s.y >= 0.0f && s.z >= 0.0f ? std::string() : "must not be negative";
        });
}

}  // namespace engine
