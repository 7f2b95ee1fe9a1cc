#pragma once
// The root of a UI tree. Widgets are laid out in a 1280×720 landscape reference canvas, in
// reference pixels from its bottom-left corner, y up; the engine's Screen says where it lies in the
// window. Only widgets under an enabled Canvas take touches.
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ReferenceCanvas.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = kReferenceCanvas.x;
    static constexpr float kReferenceHeight = kReferenceCanvas.y;
    static Rect ReferenceRect() { return {{0.0f, 0.0f}, {kReferenceWidth, kReferenceHeight}}; }
};

}  // namespace engine
