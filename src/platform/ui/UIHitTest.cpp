/*
 * Finds what a touch at a window point reaches. WidgetAt converts the point once and lets Visit
 * walk the object trees, each later match replacing the earlier one in top; ButtonOf then climbs
 * from that widget to the button to press. Reachable sends a button's own centre through the same
 * path, so it follows the rules of a real touch.
 */
#include "platform/ui/UIHitTest.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace engine {

GameObject* UIHitTest::WidgetAt(Engine& engine, glm::vec2 screenPoint) {
    const glm::vec2 canvasPoint = engine.Get<Screen>().ToCanvas(screenPoint);
    GameObject* top = nullptr;
    engine.ForEachObject([&](GameObject& o) {
        // Visit reaches children through their parents; starting from them as well would visit
        // them again, without the canvas state of their ancestors.
        if (!o.transform().parent()) Visit(o, false, canvasPoint, top);
    });
    return top;
}

Button* UIHitTest::At(Engine& engine, glm::vec2 screenPoint) {
    return ButtonOf(WidgetAt(engine, screenPoint));
}

Button* UIHitTest::ButtonOf(GameObject* top) {
    for (Transform* t = top ? &top->transform() : nullptr; t; t = t->parent()) {
        auto* button = t->gameObject().GetComponent<Button>();
        // A disabled button is passed over and the climb continues, but an enabled one that is not
        // pressable ends it, so no button further up gets the touch.
        if (button && button->enabled()) return button->pressable() ? button : nullptr;
    }
    return nullptr;
}

bool UIHitTest::Reachable(const Button& button) {
    const auto* rect = button.gameObject().GetComponent<RectTransform>();
    return rect && At(button.engine(), rect->screenRect().center()) == &button;
}

void UIHitTest::Visit(GameObject& object, bool inCanvas, glm::vec2 canvasPoint, GameObject*& top) {
    // Returning before the children leaves out the whole subtree.
    if (!object.activeInHierarchy() || object.destroying()) return;
    const auto* canvas = object.GetComponent<Canvas>();
    // Passed by value, so it spreads to descendants but not to siblings; a disabled Canvas further
    // down does not switch it off.
    inCanvas = inCanvas || (canvas && canvas->enabled());
    if (inCanvas && TakesTouches(object)) {
        const auto* rect = object.GetComponent<RectTransform>();
        // The walk goes on after a match, since children are drawn over their parent, and they are
        // tested even where they lie outside its rectangle.
        if (rect && rect->rect().Contains(canvasPoint)) top = &object;
    }
    for (Transform* child : object.transform().children()) Visit(child->gameObject(), inCanvas, canvasPoint, top);
}

bool UIHitTest::TakesTouches(const GameObject& object) {
    const auto* button = object.GetComponent<Button>();
    const auto* image = object.GetComponent<Image>();
    // An enabled image still takes the touch when the button on the same object is disabled.
    return (button && button->enabled()) || (image && image->enabled() && image->raycastTarget);
}

}  // namespace engine
