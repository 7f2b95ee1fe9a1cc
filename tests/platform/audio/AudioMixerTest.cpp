/*
 * Drives an AudioMixer by hand and compares the samples it renders with values worked out in
 * advance. Sources made by the mixer start voices on it; Render mixes those voices into a buffer
 * and moves them on, while Advance moves them on without producing sound. The tests cover looping,
 * held game time, clamping, late samples, voice stealing and pan, mostly with clips a few frames
 * long so that each position can be told by its value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AudioTestClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace engine {
namespace {

using test::Frames;
using test::Level;

// To four places: clips hold 16-bit samples, so 0.1 comes back as 0.10001.
std::vector<float> LeftChannel(AudioMixer& mixer, int frames) {
    // Render writes left and right in turn, so frame i has its left sample at 2 * i.
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    mixer.Render(stereo.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(std::round(stereo[static_cast<std::size_t>(2 * i)] * 1e4f) / 1e4f);
    return left;
}

TEST(AudioMixerTest, RenderWrapsLoopsAndEndsOneShotsInsideOneBuffer) {
    AudioMixer mixer;
    auto looping = mixer.CreateSource();
    looping->SetClip(Frames({0.1f, 0.2f, 0.3f}));
    looping->SetLoop(true);
    looping->Play();
    // Seven frames from a three-frame loop wrap twice within one Render call.
    EXPECT_EQ(LeftChannel(mixer, 7), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));

    looping->Stop();
    looping->PlayOneShot(Frames({0.1f, 0.2f, 0.3f}));
    // The one-shot ends after three frames, and the rest of the same buffer must be silent.
    EXPECT_EQ(LeftChannel(mixer, 5), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.0f, 0.0f}));
    EXPECT_FALSE(looping->IsPlaying());
}

// A pause holds the world's sounds where they are and lets the music play on; on resume the world
// goes on from the same sample, as if no time had passed (rendered and advanced alike).
TEST(AudioMixerTest, StoppedGameTimeHoldsOnlyTheSourcesThatFollowIt) {
    AudioMixer mixer;
    auto breath = mixer.CreateSource(), music = mixer.CreateSource();
    breath->SetClip(Frames({0.1f, 0.2f, 0.3f, 0.4f}));
    breath->SetLoop(true);
    breath->SetFollowsGameTime(true);
    breath->Play();
    music->SetClip(Frames({0.01f}));
    music->SetLoop(true);
    music->Play();
    // The two sources add up: 0.1 + 0.01.
    EXPECT_EQ(LeftChannel(mixer, 1), (std::vector<float>{0.11f}));

    mixer.SetGameTimeStopped(true);
    EXPECT_EQ(LeftChannel(mixer, 3), (std::vector<float>{0.01f, 0.01f, 0.01f})) << "only the music";
    mixer.Advance(5.0 / AudioMixer::kSampleRate);
    EXPECT_TRUE(breath->IsPlaying()) << "held, not ended";
    // Only the breath is held; the music does not follow game time.
    EXPECT_EQ(mixer.HeldVoices(), 1);

    mixer.SetGameTimeStopped(false);
    EXPECT_EQ(mixer.HeldVoices(), 0);
    // The breath goes on at its second and third samples, 0.2 and 0.3, each with the music's 0.01
    // on top.
    EXPECT_EQ(LeftChannel(mixer, 2), (std::vector<float>{0.21f, 0.31f})) << "on from where it stood";

    breath->SetFollowsGameTime(false);  // a source can leave game time while it plays
    mixer.SetGameTimeStopped(true);
    // The fourth sample, 0.4, plus the music: the breath now sounds although game time is stopped.
    EXPECT_EQ(LeftChannel(mixer, 1), (std::vector<float>{0.41f}));
}

TEST(AudioMixerTest, RenderClampsTheSumOfLoudVoices) {
    AudioMixer mixer;
    auto source = mixer.CreateSource();
    for (int i = 0; i < 3; ++i) source->PlayOneShot(Frames({0.5f, -0.5f}));
    // Three voices add up to 1.5 and -1.5, which are cut to the range from -1 to 1.
    EXPECT_EQ(LeftChannel(mixer, 2), (std::vector<float>{1.0f, -1.0f}));
}

TEST(AudioMixerTest, AdvanceCarriesFractionsOfAFrameAndKeepsLoopsInPhase) {
    AudioMixer mixer;
    auto source = mixer.CreateSource();
    source->SetClip(Frames({0.1f, 0.2f, 0.3f}));
    source->Play();
    const double halfFrame = 0.5 / AudioMixer::kSampleRate;
    // Five half frames are 2.5 of the clip's 3, so it still plays; the sixth brings it to exactly
    // 3 and ends it. Rounding each step to whole frames would break one of the two checks.
    for (int i = 0; i < 5; ++i) mixer.Advance(halfFrame);
    EXPECT_TRUE(source->IsPlaying());
    mixer.Advance(halfFrame);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    // Four frames into a three-frame loop is one past the start, so 0.2 comes next.
    mixer.Advance(4.0 / AudioMixer::kSampleRate);
    EXPECT_EQ(LeftChannel(mixer, 1), std::vector<float>{0.2f});
    // Negative time is ignored: the loop goes on to 0.3 as if this call had not been made.
    mixer.Advance(-1.0);
    EXPECT_EQ(LeftChannel(mixer, 1), std::vector<float>{0.3f});
}

// A loop started before its samples are made plays silence, then sounds from where it has got to.
TEST(AudioMixerTest, ALoopWhoseSamplesArriveLateSoundsInPhase) {
    AudioMixer mixer;
    // A clip that knows its length, 3 frames, but has no samples yet.
    auto clip = std::make_shared<AudioClip>("late", 3);
    auto source = mixer.CreateSource();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    EXPECT_EQ(LeftChannel(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
    clip->Fill({0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f});  // one frame too many: cut to the length
    // The two silent frames moved the loop to its third sample, so it enters at 0.3 and then
    // wraps.
    EXPECT_EQ(LeftChannel(mixer, 4), (std::vector<float>{0.3f, 0.1f, 0.2f, 0.3f}));
    clip->Fill({});  // samples are handed over once
    EXPECT_EQ(LeftChannel(mixer, 1), std::vector<float>{0.1f});
}

TEST(AudioMixerTest, FullPoolStealsTheOldestOneShotBeforeAnyClip) {
    AudioMixer mixer;
    auto music = mixer.CreateSource();
    auto first = mixer.CreateSource();
    auto effects = mixer.CreateSource();
    music->SetClip(Level(0.1f, 1.0));
    music->Play();
    // Younger than the music but the oldest of the one-shots. Its loss below shows that one-shots
    // give way even when a clip has played for longer.
    first->PlayOneShot(Level(0.1f, 1.0));
    while (mixer.PlayingVoices() < AudioMixer::kVoiceCount) effects->PlayOneShot(Level(0.1f, 1.0));

    effects->PlayOneShot(Level(0.1f, 1.0));
    EXPECT_EQ(mixer.PlayingVoices(), AudioMixer::kVoiceCount);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());

    effects->Stop();
    // A source has one voice for its clip, so filling the pool with clips takes a source for each.
    // They are kept here because a destroyed source stops its sound.
    std::vector<std::unique_ptr<AudioSource>> players;
    while (mixer.PlayingVoices() < AudioMixer::kVoiceCount) {
        players.push_back(mixer.CreateSource());
        players.back()->SetClip(Level(0.1f, 1.0));
        players.back()->Play();
    }
    effects->SetClip(Level(0.1f, 1.0));
    effects->Play();  // nothing but clips left: the oldest one gives way
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(effects->IsPlaying());
}

TEST(AudioMixerTest, PanFadesOnlyTheFarChannelAndAppliesToWhatIsPlaying) {
    struct Case {
        float pan;
        float left;
        float right;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Pan 0.5 leaves the right at full level and scales the left by 1 - 0.5, from 0.5 to 0.25. -3
    // is clamped to -1, and NaN counts as the centre.
    for (const Case c : {Case{0.0f, 0.5f, 0.5f}, Case{-1.0f, 0.5f, 0.0f}, Case{1.0f, 0.0f, 0.5f},
                         Case{0.5f, 0.25f, 0.5f}, Case{-3.0f, 0.5f, 0.0f}, Case{nan, 0.5f, 0.5f}}) {
        AudioMixer mixer;
        auto source = mixer.CreateSource();
        source->SetClip(Level(0.5f, 0.01));
        source->Play();
        source->SetPan(c.pan);  // while playing
        float stereo[2] = {};
        mixer.Render(stereo, 1);
        EXPECT_FLOAT_EQ(stereo[0], c.left) << "pan " << c.pan;
        EXPECT_FLOAT_EQ(stereo[1], c.right) << "pan " << c.pan;
    }
}

}  // namespace
}  // namespace engine
