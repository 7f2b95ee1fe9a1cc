/*
 * Checks ApplyEase against a table of curves. Two tests walk the table, one for the end points,
 * the midpoint and input outside the range, the other for jumps at the middle; a third ties the
 * two flash curves together by symmetry. A new curve is covered by the first two once it has a
 * row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/Ease.h"

namespace engine::testing {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float midpoint;  // value at t = 0.5
};

// The In and Out midpoints of a pair add up to 1, as 0.25 and 0.75 do. InBack and OutBack leave
// the range 0..1 on the way, so results must not be clamped.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f},          {Ease::InSine, "InSine", 0.29289f},
    {Ease::OutSine, "OutSine", 0.70711f},    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},         {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InBack, "InBack", -0.0877f},      {Ease::OutBack, "OutBack", 1.0877f},
    {Ease::InOutBack, "InOutBack", 0.5f},    {Ease::InFlash, "InFlash", 0.030303f},
    {Ease::OutFlash, "OutFlash", 0.969697f}, {Ease::InOutFlash, "InOutFlash", 0.5f},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ApplyEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.midpoint, 1e-4f);
        // Outside 0..1 (a late frame, a bad value) the curve holds its ends.
        EXPECT_EQ(ApplyEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(c.ease, 1.5f), 1.0f);
        // NaN compares false with any number, so a clamp made of plain comparisons can let it
        // through.
        EXPECT_EQ(ApplyEase(c.ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(EaseTest, CurvesAreContinuousAcrossTheirMiddle) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // The samples lie 0.0002 apart, so the tolerance allows a slope of about 10.
        EXPECT_NEAR(ApplyEase(c.ease, 0.4999f), ApplyEase(c.ease, 0.5001f), 2e-3f);
    }
}

TEST(EaseTest, FlashCurvesMirrorEachOther) {
    for (float t : {0.1f, 0.3f, 0.7f, 0.9f})
        EXPECT_NEAR(ApplyEase(Ease::OutFlash, t), 1.0f - ApplyEase(Ease::InFlash, 1.0f - t), 1e-6f) << t;
    EXPECT_LT(ApplyEase(Ease::InFlash, 0.9f), 0.5f) << "in-flash keeps most of its change for the very end";
}

}  // namespace
}  // namespace engine::testing
