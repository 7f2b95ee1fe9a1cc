#pragma once
// Which button a touch lands on. The widgets of enabled canvases are searched in drawing order
// (depth first from the roots, a parent before its children, later siblings over earlier ones);
// the last one under the point that takes touches is hit: a Button, or an Image with
// raycastTarget (a panel's background shields what lies beneath it). The touch goes to the
// nearest enabled Button on that widget or above it, and to nothing if that button cannot be
// pressed.
#include <glm/glm.hpp>

namespace engine {

class Button;
class Engine;
class GameObject;

class UIHitTest {
public:
    // A point in window pixels (top-left origin, y down), among the engine's loaded scenes.
    static Button* At(Engine& engine, glm::vec2 screenPoint);
    // The widget that takes a touch there (a button, or a panel that shields what lies beneath),
    // null when the touch reaches the game itself.
    static GameObject* WidgetAt(Engine& engine, glm::vec2 screenPoint);
    // The button a touch on `widget` goes to, or null.
    static Button* ButtonOf(GameObject* widget);
    // Whether a tap on the button's centre would press it: it is shown and nothing covers it.
    static bool Reachable(const Button& button);

private:
    static void Visit(GameObject& object, bool inCanvas, glm::vec2 canvasPoint, GameObject*& top);
    static bool TakesTouches(const GameObject& object);
};

}  // namespace engine
