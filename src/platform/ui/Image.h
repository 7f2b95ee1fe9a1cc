#pragma once
// A coloured image; a fill amount below 1 shows only that part of it (progress bars).
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace engine {

template <class T>
class TypeInfo;

// Horizontal fills from the left, vertical from the bottom.
enum class FillMethod { Horizontal, Vertical };
// How the rectangle is drawn: a worn panel, a disc filling it (the touch stick), or a soft glow
// fading from its centre to nothing at its rim (a cue at the screen's edge).
enum class ImageShape { Panel, Disc, Glow };

class Image : public Component {
public:
    Color color;
    FillMethod fillMethod = FillMethod::Horizontal;
    ImageShape shape = ImageShape::Panel;
    // Takes touches, so buttons under it cannot be pressed through it.
    bool raycastTarget = true;

    // Always within 0..1: a value set outside (in code or in a scene) reads as the nearest bound,
    // and a value that is not a number as 0.
    float fillAmount() const;
    void SetFillAmount(float amount);

    // The part of `rect` (reference-canvas coordinates) that the fill shows.
    Rect FilledRect(const Rect& rect) const;

    // A panel that takes touches (not a button's own image) tells its engine's PanelsShown as it
    // opens: the controls then free a captured cursor, so the player can reach its buttons.
    void OnEnable() override;

    static void Describe(TypeInfo<Image>& t);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
