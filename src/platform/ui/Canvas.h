#pragma once
// The root of a UI tree. Widgets are laid out in a 1280×720 landscape reference canvas, in
// reference pixels from its bottom-left corner, y up. The window shows the reference canvas
// scaled uniformly to fit its safe area, centred: all of it stays visible, with bars where the
// aspects differ. Window coordinates are pixels from the window's top-left corner, y down, as
// pointer events report them. Only widgets under an enabled Canvas take touches.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ReferenceCanvas.h"

namespace engine {

// Window pixels kept clear of notches and rounded corners.
struct SafeAreaInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = kReferenceCanvas.x;
    static constexpr float kReferenceHeight = kReferenceCanvas.y;
    static Rect ReferenceRect() { return {{0.0f, 0.0f}, {kReferenceWidth, kReferenceHeight}}; }

    // The window and its safe area, set by the window layer (1280×720 without insets until then).
    static void SetScreen(glm::vec2 windowSize, SafeAreaInsets insets = {});
    static glm::vec2 screenSize();
    static const SafeAreaInsets& safeAreaInsets();

    // Window pixels per reference pixel.
    static float scaleFactor();
    // Where the reference canvas lies in the window.
    static Rect CanvasOnScreen();
    static glm::vec2 ToScreen(glm::vec2 canvasPoint);
    static Rect ToScreen(const Rect& canvasRect);
    // NaN when the window has no area: such a point lies in no widget.
    static glm::vec2 ToCanvas(glm::vec2 screenPoint);

    // Reference pixels in one dp (touch targets of 48 dp at least, gaps of 8 dp, banner sizes).
    // The canvas is fitted to the height of a 6.5-inch 20:9 phone held in landscape: its short side
    // is 6.5 in × 9/√481 = 2.667 in = 426.7 dp (160 dp to the inch), so 720 / 426.7 = 1.6875.
    static constexpr float kPhoneReferencePixelsPerDp = 1.6875f;
    static inline float referencePixelsPerDp = kPhoneReferencePixelsPerDp;
    // Window pixels in one dp at the current window size.
    static float windowPixelsPerDp() { return scaleFactor() * referencePixelsPerDp; }
};

}  // namespace engine
