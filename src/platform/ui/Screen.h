#pragma once
// The window one engine's widgets are shown in, and where its reference canvas lies in it
// (`engine.Get<Screen>()`). The window shows the 1280×720 reference canvas scaled uniformly to fit
// its safe area, centred: all of it stays visible, with bars where the aspects differ. Window
// coordinates are pixels from the window's top-left corner, y down, as pointer events report them;
// canvas coordinates are reference pixels from its bottom-left corner, y up.
#include <glm/glm.hpp>

#include "platform/ui/Rect.h"
#include "platform/ui/ReferenceCanvas.h"

namespace engine {

// Window pixels kept clear of notches and rounded corners.
struct SafeAreaInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

class Screen {
public:
    // The canvas is fitted to the height of a 6.5-inch 20:9 phone held in landscape: its short side
    // is 6.5 in × 9/√481 = 2.667 in = 426.7 dp (160 dp to the inch), so 720 / 426.7 = 1.6875.
    static constexpr float kPhoneReferencePixelsPerDp = 1.6875f;

    // The window and its safe area, set by the window layer (1280×720 without insets until then).
    void Set(glm::vec2 windowSize, SafeAreaInsets insets = {});
    glm::vec2 size() const { return size_; }
    const SafeAreaInsets& safeAreaInsets() const { return insets_; }

    // Window pixels per reference pixel.
    float scaleFactor() const;
    // Where the reference canvas lies in the window.
    Rect CanvasOnScreen() const;
    glm::vec2 ToScreen(glm::vec2 canvasPoint) const;
    Rect ToScreen(const Rect& canvasRect) const;
    // NaN when the window has no area: such a point lies in no widget.
    glm::vec2 ToCanvas(glm::vec2 screenPoint) const;

    // Reference pixels in one dp (touch targets of 48 dp at least, gaps of 8 dp, banner sizes).
    float referencePixelsPerDp = kPhoneReferencePixelsPerDp;
    // Window pixels in one dp at the current window size.
    float windowPixelsPerDp() const { return scaleFactor() * referencePixelsPerDp; }

private:
    glm::vec2 size_ = kReferenceCanvas;
    SafeAreaInsets insets_;
};

}  // namespace engine
