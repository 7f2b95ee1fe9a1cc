/*
 * Runs a button's click event when the button may be pressed, and checks its size once on waking.
 * Press asks pressable first, so a disabled or inactive button ignores the press and returns
 * false.
 */
#include "platform/ui/Button.h"

#include <cstdio>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace engine {

HH_REGISTER_COMPONENT(Button);

namespace {

constexpr float kMinimumTouchDp = 48.0f;

}  // namespace

void Button::Describe(TypeInfo<Button>& t) {
    t.field(HH_MEMBER(onClick)).field(HH_MEMBER(interactable));
}

bool Button::pressable() const {
    return interactable && isActiveAndEnabled();
}

bool Button::Press() {
    if (!pressable()) return false;
    onClick.Invoke();
    return true;
}

void Button::Awake() {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    // At 1.5 reference pixels per dp the limit is 72, so a 100x60 button gets the warning: one
    // short side is enough. Without a RectTransform there is no size to check.
    const float minimum = kMinimumTouchDp * engine().Get<Screen>().referencePixelsPerDp;
    if (!rect || (rect->size.x >= minimum && rect->size.y >= minimum)) return;
    char size[64];
    std::snprintf(size, sizeof size, "%gx%g", static_cast<double>(rect->size.x), static_cast<double>(rect->size.y));
    Debug::LogWarning("Button on '" + gameObject().Path() + "' is " + size +
                      " reference pixels, smaller than the 48 dp touch target");
}

}  // namespace engine
