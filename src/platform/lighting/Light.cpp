#include "platform/lighting/Light.h"

#include <array>
#include <utility>

#include "platform/reflect/TypeInfo.h"

namespace engine {

namespace {

constexpr std::array<std::pair<LightKind, const char*>, 2> kKinds{{{LightKind::Point, "point"}, {LightKind::Spot, "spot"}}};

std::string NonNegative(float v) { return v >= 0.0f ? std::string() : "must not be negative"; }

}  // namespace

template <>
struct FieldIO<LightKind> {
    static void Read(LightKind& out, const nlohmann::json& j, ReadContext& ctx) {
        if (j.is_string())
            for (const auto& [k, name] : kKinds)
                if (j.get<std::string>() == name) {
                    out = k;
                    return;
                }
        FailExpected(ctx, "one of point, spot", j);
    }
    static nlohmann::json Write(LightKind kind) { return kind == LightKind::Spot ? "spot" : "point"; }
};

HH_REGISTER_COMPONENT(Light);

void Light::Describe(TypeInfo<Light>& t) {
    t.field(HH_MEMBER(kind))
        .field(HH_MEMBER(color))
        .field(HH_MEMBER(range), NonNegative)
        .field(HH_MEMBER(intensity), NonNegative)
        .field(HH_MEMBER(spotAngle), [](float a) { return a > 0.0f && a < 180.0f ? std::string() : "must lie between 0 and 180"; })
        .field(HH_MEMBER(flicker), [](float f) { return f >= 0.0f && f <= 1.0f ? std::string() : "must lie between 0 and 1"; });
}

}  // namespace engine
