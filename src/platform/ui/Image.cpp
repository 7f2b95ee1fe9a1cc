/*
 * Works out how much of a rectangle an image shows, and reports an image that takes touches when
 * it is enabled. The fill amount is clamped on setting and again on reading, because Describe
 * registers the raw field, so a loaded value need not have passed through SetFillAmount.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelsShown.h"

namespace engine {

namespace {

float Clamp01(float v) {
    // A NaN fails the comparison and takes the 0 branch; std::clamp would hand it back unchanged.
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
}  // NaN reads 0

}  // namespace

template <>
struct EnumNamesFor<FillMethod> {
    static constexpr NameTable<FillMethod, 2> names{
        {{FillMethod::Horizontal, "horizontal"}, {FillMethod::Vertical, "vertical"}}};
};
template <>
struct EnumNamesFor<ImageShape> {
    static constexpr NameTable<ImageShape, 3> names{
        {{ImageShape::Panel, "panel"}, {ImageShape::Disc, "disc"}, {ImageShape::Glow, "glow"}}};
};

HH_REGISTER_COMPONENT(Image);

void Image::Describe(TypeInfo<Image>& t) {
    t.field(HH_MEMBER(color))
        .field(HH_MEMBER(fillAmount_))
        .field(HH_MEMBER(fillMethod))
        .field(HH_MEMBER(raycastTarget))
        .field(HH_MEMBER(shape));
}

void Image::OnEnable() {
    // raycastTarget is read only at this moment, so switching it on later reports nothing.
    if (raycastTarget && !gameObject().GetComponent<Button>()) engine().Get<PanelsShown>().Shown();
}

float Image::fillAmount() const {
    return Clamp01(fillAmount_);
}
void Image::SetFillAmount(float amount) {
    fillAmount_ = Clamp01(amount);
}

Rect Image::FilledRect(const Rect& rect) const {
    Rect filled = rect;
    // With x from 100 to 300 and a fill of 0.25, extent.x is 50 and a horizontal fill ends at 150;
    // y keeps its full range.
    const glm::vec2 extent = rect.size() * fillAmount();
    if (fillMethod == FillMethod::Horizontal)
        filled.max.x = rect.min.x + extent.x;
    else
        filled.max.y = rect.min.y + extent.y;
    return filled;
}

}  // namespace engine
