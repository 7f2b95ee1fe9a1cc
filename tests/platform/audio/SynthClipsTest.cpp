/*
 * Loads each built-in sound through AudioClip, as a synth source name, and checks that its samples
 * are finite, within -1 to 1 and loud enough to hear. A second test checks that the names the game
 * needs are present and that generating a clip twice gives equal samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthClips.h"

namespace engine {
namespace {

TEST(SynthClipsTest, EveryBuiltInSoundIsAudibleAndInRange) {
    for (std::string_view name : SynthClips::Names()) {
        const std::string source = std::string(AudioClip::kSynthPrefix) + std::string(name);
        const auto clip = AudioClip::Load(source);
        ASSERT_NE(clip, nullptr) << source;
        EXPECT_EQ(clip->Name(), source);
        ASSERT_GT(clip->Frames(), 0) << source;
        double energy = 0.0;
        for (std::size_t i = 0; i < clip->Samples().size(); ++i) {
            const float v = clip->At(i);
            // An assertion rather than an expectation, so a broken clip stops at its first bad
            // sample instead of reporting thousands.
            ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0f) << source;
            energy += double(v) * v;
        }
        // The root mean square over both channels; 0.01 is 40 dB below full scale.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->Samples().size())), 0.01) << source;
    }
}

TEST(SynthClipsTest, CoversTheGamesSoundsAndIsRepeatable) {
    const auto names = SynthClips::Names();
    for (std::string_view wanted :
         {"music",     "click",          "button",       "bats",         "door", "door_locked", "drawer", "pick",
          "throw",     "keypad",         "wrong_code",   "correct_code", "fire", "trap",        "steps",  "scream",
          "heartbeat", "level_complete", "level_failed", "nurse",        "nun",  "growl",       "whoosh"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    }
    // Compared sample by sample with no tolerance, so any unseeded randomness would show here.
    EXPECT_EQ(SynthClips::Generate("bats"), SynthClips::Generate("bats"));
}

}  // namespace
}  // namespace engine
