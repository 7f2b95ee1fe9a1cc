// The built-in sounds as a phone's speaker plays them: every clip's energy above 200 Hz and in the
// speaker's band (200 Hz to 4 kHz), its peak and its loudness. It prints the table:
//   build/ci/hh-tests --gtest_filter=ClipMixTest.*
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipMeter.h"
#include "platform/audio/SynthClips.h"

namespace engine {
namespace {

// The clip's samples, checked against the length a run that makes none is told.
std::vector<float> Made(std::string_view name) {
    std::optional<std::vector<float>> samples = SynthClips::Generate(name);
    if (!samples) return {};
    EXPECT_EQ(static_cast<int>(samples->size() / AudioClip::kChannels), SynthClips::Frames(name)) << name;
    return std::move(*samples);
}

bool PlaysThroughout(std::string_view name) {
    return name == "music" || name.starts_with("drone_");
}

TEST(ClipMixTest, EveryBuiltInSoundSitsInAPhoneSpeakersBandAtOneLoudness) {
    std::printf("%-16s %8s %8s %9s %9s\n", "clip", "peak dB", "loud dB", ">200 Hz", "200-4k");
    double quietest = 0.0, loudest = -200.0;
    for (std::string_view name : SynthClips::Names()) {
        const std::vector<float> clip = Made(name);
        ASSERT_FALSE(clip.empty()) << name;
        const ClipMeter::Levels l = ClipMeter::Measure(clip);
        std::printf("%-16.*s %8.1f %8.1f %8.1f%% %8.1f%%\n", static_cast<int>(name.size()), name.data(), l.peakDb,
                    l.loudnessDb, 100.0 * l.above200, 100.0 * l.speakerBand);
        EXPECT_LE(l.peakDb, -3.0) << name;
        quietest = std::min(quietest, l.loudnessDb);
        loudest = std::max(loudest, l.loudnessDb);
        // What plays all the time must be heard whole; a one-shot may keep some weight below.
        EXPECT_GE(l.above200, PlaysThroughout(name) ? 0.9 : 0.7) << name;
        if (PlaysThroughout(name)) {
            EXPECT_GE(l.speakerBand, 0.8) << name;
        }
    }
    EXPECT_LE(loudest - quietest, 1.0) << "loudness from " << quietest << " to " << loudest << " dB";
}

// A loop's last frame runs into its first without a click: no bigger a step than the clip takes anywhere.
TEST(ClipMixTest, LoopsJoinWithoutAClick) {
    for (std::string_view name :
         {"music", "drone_ward", "drone_convent", "breath", "player_pant", "fire", "steps", "paws"}) {
        const std::vector<float> s = Made(name);
        ASSERT_FALSE(s.empty()) << name;
        for (std::size_t c = 0; c < 2; ++c) {
            float largest = 0.0f;
            for (std::size_t i = c + 2; i < s.size(); i += 2) largest = std::max(largest, std::fabs(s[i] - s[i - 2]));
            EXPECT_LE(std::fabs(s[c] - s[s.size() - 2 + c]), largest) << name << " channel " << c;
        }
    }
}

}  // namespace
}  // namespace engine
