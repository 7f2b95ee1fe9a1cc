/*
 * Converts points and rectangles between window pixels and the reference canvas. Both directions
 * derive the scale and the canvas position afresh from the size and insets last given to Set, so
 * they agree with each other and follow a resize at once.
 */
#include "platform/ui/Screen.h"

#include <algorithm>
#include <limits>

namespace engine {

void Screen::Set(glm::vec2 windowSize, SafeAreaInsets insets) {
    size_ = windowSize;
    insets_ = insets;
}

float Screen::scaleFactor() const {
    const float width = size_.x - insets_.left - insets_.right;
    const float height = size_.y - insets_.top - insets_.bottom;
    // The smaller ratio lets both sides fit; the lower bound of 0 covers insets larger than the
    // window.
    return std::max(0.0f, std::min(width / kReferenceCanvas.x, height / kReferenceCanvas.y));
}

Rect Screen::CanvasOnScreen() const {
    const glm::vec2 safeMin(insets_.left, insets_.top);
    const glm::vec2 safeSize = size_ - safeMin - glm::vec2(insets_.right, insets_.bottom);
    const glm::vec2 shown = kReferenceCanvas * scaleFactor();
    // A 1600 by 720 window without insets has scale 1, so the canvas starts at x = (1600 - 1280) /
    // 2 = 160.
    const glm::vec2 min = safeMin + (safeSize - shown) * 0.5f;
    return {min, min + shown};
}

glm::vec2 Screen::ToScreen(glm::vec2 canvasPoint) const {
    const Rect on = CanvasOnScreen();
    return {on.min.x + canvasPoint.x * scaleFactor(), on.max.y - canvasPoint.y * scaleFactor()};
}

Rect Screen::ToScreen(const Rect& canvasRect) const {
    const glm::vec2 a = ToScreen(canvasRect.min);
    // Flipping y puts the canvas minimum at the larger window y, so the corners are sorted again.
    const glm::vec2 b = ToScreen(canvasRect.max);
    return {glm::min(a, b), glm::max(a, b)};
}

glm::vec2 Screen::ToCanvas(glm::vec2 screenPoint) const {
    const float scale = scaleFactor();
    // Must come before the divisions. NaN fails the comparisons in Rect::Contains.
    if (scale <= 0.0f) return glm::vec2(std::numeric_limits<float>::quiet_NaN());
    const Rect on = CanvasOnScreen();
    return {(screenPoint.x - on.min.x) / scale, (on.max.y - screenPoint.y) / scale};
}

}  // namespace engine
