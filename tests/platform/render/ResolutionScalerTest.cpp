#include <gtest/gtest.h>

#include "platform/render/ResolutionScaler.h"

namespace engine {
namespace {

constexpr float kSlow = 0.021f;    // over the 60 Hz budget
constexpr float kSteady = 0.014f;  // inside it, without room for a sharper picture
constexpr float kFast = 0.009f;    // room to step up

float Feed(ResolutionScaler& scaler, float seconds, int frames) {
    float scale = scaler.scale();
    for (int i = 0; i < frames; ++i) scale = scaler.Update(seconds);
    return scale;
}

TEST(ResolutionScaler, StepsDownOnSlowFramesInARowAndStopsAtTheFloor) {
    ResolutionScaler scaler;
    const auto& steps = ResolutionScaler::kSteps;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_FLOAT_EQ(Feed(scaler, kSlow, ResolutionScaler::kSlowFramesToStepDown - 1), steps[i - 1]);
        EXPECT_FLOAT_EQ(Feed(scaler, kSlow, 1), steps[i]);
    }
    EXPECT_FLOAT_EQ(Feed(scaler, kSlow, 30), 0.3f);
}

TEST(ResolutionScaler, OneSlowFrameAmongGoodOnesIsNoReasonToStepDown) {
    ResolutionScaler scaler;
    for (int i = 0; i < 50; ++i) {
        scaler.Update(kSlow);
        scaler.Update(kSlow);
        scaler.Update(kSteady);
    }
    EXPECT_FLOAT_EQ(scaler.scale(), 0.5f);
}

TEST(ResolutionScaler, StepsUpOnlyAfterALongRunOfFramesWithRoom) {
    ResolutionScaler scaler;
    Feed(scaler, kSlow, 30);
    ASSERT_FLOAT_EQ(scaler.scale(), 0.3f);
    // Frames that just fit hold the scale: stepping up would push them over again.
    EXPECT_FLOAT_EQ(Feed(scaler, kSteady, 500), 0.3f);
    EXPECT_FLOAT_EQ(Feed(scaler, kFast, ResolutionScaler::kFastFramesToStepUp - 1), 0.3f);
    // One frame without room starts the wait again.
    Feed(scaler, kSteady, 1);
    EXPECT_FLOAT_EQ(Feed(scaler, kFast, ResolutionScaler::kFastFramesToStepUp - 1), 0.3f);
    EXPECT_FLOAT_EQ(Feed(scaler, kFast, 1), 0.35f);
    EXPECT_FLOAT_EQ(Feed(scaler, kFast, ResolutionScaler::kFastFramesToStepUp), 0.42f);
    EXPECT_FLOAT_EQ(Feed(scaler, kFast, 500), 0.5f);
}

}  // namespace
}  // namespace engine
