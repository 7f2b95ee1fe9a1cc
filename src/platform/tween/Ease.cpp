/*
 * Turns linear progress into eased progress. Just the accelerating In shapes are written out as
 * formulas; ApplyEase gets an Out curve by running the matching In curve backwards from the far
 * end, and an InOut curve by joining two half-size copies in InOut. NaN and both ends are settled
 * before the switch, so rounding in a formula cannot spoil the exact 0 and 1.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOut halves the height of the curve it is given; with this larger constant the halved dip is
// still about 0.1, as deep as InBack's.
constexpr float kBackInOut = kBack * 1.525f;

// 2^(10(t-1)) rescaled so it starts at exactly 0.
float InFlash(float t) {
    const float floor = std::exp2(-10.0f);
    return (std::exp2(10.0f * (t - 1.0f)) - floor) / (1.0f - floor);
}

float InOut(float (*in)(float), float t) {
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InSine(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}
float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InBack(float t) {
    return t * t * ((kBack + 1.0f) * t - kBack);
}
float InBackForInOut(float t) {
    return t * t * ((kBackInOut + 1.0f) * t - kBackInOut);
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return 1.0f - InSine(1.0f - t);
        case Ease::InOutSine:
            return InOut(InSine, t);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return 1.0f - InQuad(1.0f - t);
        case Ease::InOutQuad:
            return InOut(InQuad, t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return 1.0f - InCubic(1.0f - t);
        case Ease::InOutCubic:
            return InOut(InCubic, t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return 1.0f - InBack(1.0f - t);
        case Ease::InOutBack:
            return InOut(InBackForInOut, t);
        case Ease::InFlash:
            return InFlash(t);
        case Ease::OutFlash:
            return 1.0f - InFlash(1.0f - t);
        case Ease::InOutFlash:
            return InOut(InFlash, t);
    }
    // Reached only by a value that is no enumerator; it runs linearly.
    return t;
}

}  // namespace engine
