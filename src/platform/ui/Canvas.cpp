#include "platform/ui/Canvas.h"

#include <algorithm>
#include <limits>

#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(Canvas);

namespace {

struct Screen {
    glm::vec2 size{Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    SafeAreaInsets insets;
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

}  // namespace

void Canvas::SetScreen(glm::vec2 windowSize, SafeAreaInsets insets) {
    TheScreen() = {windowSize, insets};
}
glm::vec2 Canvas::screenSize() {
    return TheScreen().size;
}
const SafeAreaInsets& Canvas::safeAreaInsets() {
    return TheScreen().insets;
}

float Canvas::scaleFactor() {
    const Screen& s = TheScreen();
    const float width = s.size.x - s.insets.left - s.insets.right;
    const float height = s.size.y - s.insets.top - s.insets.bottom;
    return std::max(0.0f, std::min(width / kReferenceWidth, height / kReferenceHeight));
}

Rect Canvas::CanvasOnScreen() {
    const Screen& s = TheScreen();
    const glm::vec2 safeMin(s.insets.left, s.insets.top);
    const glm::vec2 safeSize = s.size - safeMin - glm::vec2(s.insets.right, s.insets.bottom);
    const glm::vec2 shown = glm::vec2(kReferenceWidth, kReferenceHeight) * scaleFactor();
    const glm::vec2 min = safeMin + (safeSize - shown) * 0.5f;
    return {min, min + shown};
}

glm::vec2 Canvas::ToScreen(glm::vec2 canvasPoint) {
    const Rect on = CanvasOnScreen();
    return {on.min.x + canvasPoint.x * scaleFactor(), on.max.y - canvasPoint.y * scaleFactor()};
}

Rect Canvas::ToScreen(const Rect& canvasRect) {
    const glm::vec2 a = ToScreen(canvasRect.min);
    const glm::vec2 b = ToScreen(canvasRect.max);
    return {glm::min(a, b), glm::max(a, b)};
}

glm::vec2 Canvas::ToCanvas(glm::vec2 screenPoint) {
    const float scale = scaleFactor();
    if (scale <= 0.0f) return glm::vec2(std::numeric_limits<float>::quiet_NaN());
    const Rect on = CanvasOnScreen();
    return {(screenPoint.x - on.min.x) / scale, (on.max.y - screenPoint.y) / scale};
}

}  // namespace engine
