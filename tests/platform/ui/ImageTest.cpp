/*
 * Checks how an image's fill amount is limited and which part of a rectangle it covers. FilledRect
 * works from the stored amount, so it relies on SetFillAmount keeping that within 0..1.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/Image.h"

namespace engine::testing {
namespace {

TEST(ImageTest, FillAmountIsClampedToZeroToOne) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        float set;
        float reads;
    } cases[] = {{0.5f, 0.5f},  {0.0f, 0.0f}, {1.0f, 1.0f},  {-0.1f, 0.0f},
                 {1.05f, 1.0f}, {kInf, 1.0f}, {-kInf, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        Image image;
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.reads) << "set " << c.set;
    }
}

TEST(ImageTest, AddingPastTheEndStopsAtExactlyOne) {
    // The loading bar adds a frame's share until it reads exactly 1.
    Image bar;
    bar.SetFillAmount(0.0f);
    int steps = 0;
    // The step limit ends the loop should the amount never read exactly 1.
    while (bar.fillAmount() != 1.0f && steps < 1000) {
        bar.SetFillAmount(bar.fillAmount() + 0.3f);
        ++steps;
    }
    // 0.3, 0.6, 0.9, and then 1.2 is cut to 1.
    EXPECT_EQ(steps, 4);
}

TEST(ImageTest, FilledRectGrowsFromTheLeftOrTheBottom) {
    Image image;
    image.SetFillAmount(0.25f);
    const Rect r{{100, 50}, {300, 150}};
    // A quarter of the width 200 is 50, so the right edge moves to 150. Vertically, a quarter of
    // 100 puts the top at 75.
    EXPECT_EQ(image.FilledRect(r), (Rect{{100, 50}, {150, 150}}));
    image.fillMethod = FillMethod::Vertical;
    EXPECT_EQ(image.FilledRect(r), (Rect{{100, 50}, {300, 75}}));
}

}  // namespace
}  // namespace engine::testing
