/*
 * Registers the tint's fields and holds amount to 0 to 1, both ends allowed; NaN is refused.
 */
#include "platform/lighting/ScreenTint.h"

#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(ScreenTint);

void ScreenTint::Describe(TypeInfo<ScreenTint>& t) {
    t.field(HH_MEMBER(color)).field(HH_MEMBER(amount), [](float v) {
        return v >= 0.0f && v <= 1.0f ? std::string() : std::string("must be between 0 and 1");
    });
}

}  // namespace engine
