#pragma once
// Where a widget sits. Its pivot is placed at `anchor` (0..1 across its parent's rectangle, or
// across the reference canvas when no ancestor has a RectTransform), moved by `offset`; its
// rectangle of `size` reference pixels lies around the pivot (0.5, 0.5: centred on it).
// The transform's local scale (x, y) scales the widget and everything under it about its pivot,
// so a panel tweened to scale 0 covers nothing; objects without a RectTransform between two
// widgets add their scale to the lower one. Rotation and local position take no part.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace engine {

template <class T>
class TypeInfo;

class RectTransform : public Component {
public:
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 size{100.0f, 100.0f};
    glm::vec2 offset{0.0f, 0.0f};

    // In reference-canvas coordinates, scales included.
    Rect rect() const;
    // In window pixels.
    Rect screenRect() const;
    // The scale the widget is drawn at: its own local scale times every ancestor's.
    glm::vec2 drawnScale() const { return Place().scale; }
    // The RectTransform of the nearest ancestor that has one.
    RectTransform* parentRect() const;

    static void Describe(TypeInfo<RectTransform>& t);

private:
    // Maps pivot-relative reference pixels of this widget into the reference canvas.
    struct Placement {
        glm::vec2 origin;
        glm::vec2 scale;
    };
    Placement Place() const;
};

}  // namespace engine
