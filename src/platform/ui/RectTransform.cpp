/*
 * Works out a widget's rectangle by composing its placement with those of its ancestors that have
 * a RectTransform. Place calls itself upwards until no such ancestor is left, then the origins and
 * scales combine on the way back. Nothing is cached, so a changed anchor, size or scale counts in
 * the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace engine {

HH_REGISTER_COMPONENT(RectTransform);

void RectTransform::Describe(TypeInfo<RectTransform>& t) {
    t.field(HH_MEMBER(anchor)).field(HH_MEMBER(pivot)).field(HH_MEMBER(size)).field(HH_MEMBER(offset));
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* rect = p->gameObject().GetComponent<RectTransform>()) return rect;
    return nullptr;
}

RectTransform::Placement RectTransform::Place() const {
    glm::vec2 scale(transform().localScale);
    const RectTransform* parent = nullptr;
    // Stops at the nearest RectTransform without multiplying in its scale, since that parent's own
    // Place already includes it.
    for (Transform* p = transform().parent(); p && !parent; p = p->parent()) {
        parent = p->gameObject().GetComponent<RectTransform>();
        if (!parent) scale *= glm::vec2(p->localScale);
    }
    if (!parent) return {anchor * glm::vec2(Canvas::kReferenceWidth, Canvas::kReferenceHeight) + offset, scale};
    const Placement up = parent->Place();
    // Measured from the parent's pivot: with a parent 200 wide, pivot 0.5 and anchor 1, x is 100,
    // the parent's right edge, before offset.
    const glm::vec2 pivotInParent = (anchor - parent->pivot) * parent->size + offset;
    return {up.origin + up.scale * pivotInParent, up.scale * scale};
}

Rect RectTransform::rect() const {
    const Placement p = Place();
    const glm::vec2 a = p.origin + p.scale * (-pivot * size);
    const glm::vec2 b = p.origin + p.scale * ((1.0f - pivot) * size);
    // A negative scale swaps the corners, so they are sorted to keep min <= max.
    return {glm::min(a, b), glm::max(a, b)};
}

Rect RectTransform::screenRect() const {
    return engine().Get<Screen>().ToScreen(rect());
}

}  // namespace engine
