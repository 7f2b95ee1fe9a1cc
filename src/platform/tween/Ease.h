#pragma once
// Easing curves: map a tween's linear progress 0..1 onto the curve, exactly 0 at 0 and 1 at 1.
// Back curves overshoot (below 0 or above 1) on the way.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    // The flash family puts nearly the whole change at one end, like a flash going off: out-flash
    // covers 97% of the way in the first half of the time, in-flash only 3% (normalised exponentials).
    InFlash,
    OutFlash,
    InOutFlash,
};

float ApplyEase(Ease ease, float t);

}  // namespace engine
