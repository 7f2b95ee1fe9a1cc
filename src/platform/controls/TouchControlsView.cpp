/*
 * Places the stick's ring, its knob and the look hint each frame from what PlayerControls and
 * ControlInput report. It keeps no state of its own between frames.
 */
#include "platform/controls/TouchControlsView.h"

#include "platform/controls/ControlInput.h"
#include "platform/controls/PlayerControls.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReferenceCanvas.h"

namespace engine {
namespace {

// The canvas point becomes an anchor as a fraction of the canvas: (190, 190) on 1280 x 720 is
// about (0.15, 0.26). SetActive is called only when the state changes, and an unset widget is
// skipped.
void Place(RectTransform* widget, bool shown, glm::vec2 canvasPoint) {
    if (!widget) return;
    if (widget->gameObject().activeSelf() != shown) widget->gameObject().SetActive(shown);
    widget->anchor = canvasPoint / kReferenceCanvas;
    widget->offset = glm::vec2(0.0f);
}

}  // namespace

HH_REGISTER_COMPONENT(TouchControlsView);

void TouchControlsView::Describe(TypeInfo<TouchControlsView>& t) {
    t.field(HH_MEMBER(controls))
        .field(HH_MEMBER(ring))
        .field(HH_MEMBER(knob))
        .field(HH_MEMBER(lookHint))
        .field(HH_MEMBER(lookHintHeight));
}

void TouchControlsView::Update() {
    const PlayerControls* c = controls.Get();
    // Without controls the widgets stay as they last were.
    if (!c) return;
    const bool shown = c->isActiveAndEnabled() && c->SeenThrough();
    const ControlInput& in = engine().Get<ControlInput>();
    Place(ring.Get(), shown, in.stickHeld() ? in.stickOrigin() : c->stickCentre);
    // A radius of 110 makes the ring 220 across, so its rim marks a full push.
    if (ring) ring->size = glm::vec2(2.0f * c->stickRadius);
    Place(knob.Get(), shown, c->stickKnob());
    // The look hint mirrors the stick's resting place across the screen, low in the look area.
    Place(lookHint.Get(), shown, {c->lookArea().max.x - c->stickCentre.x, lookHintHeight});
}

}  // namespace engine
