/*
 * Registers a light's fields with the limits on their values; a check passes by returning an empty
 * string and refuses by returning the reason.
 */
#include "platform/lighting/Light.h"

#include "platform/reflect/TypeInfo.h"

namespace engine {

namespace {

std::string NonNegative(float v) {
    // Zero passes, and a NaN is refused because the comparison is false for it.
    return v >= 0.0f ? std::string() : "must not be negative";
}

}  // namespace

template <>
struct EnumNamesFor<LightKind> {
    static constexpr NameTable<LightKind, 2> names{{{LightKind::Point, "point"}, {LightKind::Spot, "spot"}}};
};

HH_REGISTER_COMPONENT(Light);

void Light::Describe(TypeInfo<Light>& t) {
    // The cone's limits of 0 and 180 are themselves refused, while flicker may be exactly 0 or 1.
    t.field(HH_MEMBER(kind))
        .field(HH_MEMBER(color))
        .field(HH_MEMBER(range), NonNegative)
        .field(HH_MEMBER(intensity), NonNegative)
        .field(HH_MEMBER(spotAngle),
               [](float a) { return a > 0.0f && a < 180.0f ? std::string() : "must lie between 0 and 180"; })
        .field(HH_MEMBER(flicker),
               [](float f) { return f >= 0.0f && f <= 1.0f ? std::string() : "must lie between 0 and 1"; });
}

}  // namespace engine
