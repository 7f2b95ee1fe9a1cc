/*
 * Checks what one AudioSource does with its clip and its one-shots: when they end, how they layer,
 * and how volume, stopping and switching off affect them. Time passes in two ways: Frames lets the
 * null device move the mixer on by 1/60 s steps, while Sound renders a single frame and returns
 * its level. Clips of constant level make the sum of the playing voices readable from that one
 * sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioTestClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"

namespace engine {
namespace {

using test::Level;

class AudioSourceTest : public ::testing::Test {
protected:
    // Left channel of the next rendered frame.
    float Sound() {
        // Reading the level also moves the voices on by one frame, which is too little to matter
        // for the clip lengths used here.
        float frame[2];
        mixer.Render(frame, 1);
        return frame[0];
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) device.Update(1.0 / 60.0);
    }

    // The device refers to the mixer and the source is made by it, so the mixer is declared first;
    // members are destroyed in reverse, which lets it outlive both.
    AudioMixer mixer;
    NullAudioDevice device{mixer};
    std::unique_ptr<AudioSource> source = mixer.CreateSource();
};

TEST_F(AudioSourceTest, ClipEndsAfterItsLengthOfFrameTime) {
    source->SetClip(Level(0.5f, 0.5));
    source->Play();
    // Half a second is 30 steps of 1/60 s, so 29 leave the clip running and one more ends it.
    Frames(29);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Sound(), 0.0f);
}

TEST_F(AudioSourceTest, LoopRunsUntilStoppedOrUntilLoopIsCleared) {
    source->SetClip(Level(0.5f, 0.1));
    source->SetLoop(true);
    source->Play();
    // One second is ten passes of the 0.1 s clip, so the loop stands near the start of a pass when
    // looping is cleared, and six more steps complete it.
    Frames(60);
    EXPECT_TRUE(source->IsPlaying());

    source->SetLoop(false);  // the current pass finishes, then it ends
    Frames(6);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndPlayRestartsOnlyTheClip) {
    const auto music = Level(0.25f, 1.0);
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Level(0.5f, 1.0), 0.5f);
    // The loop's 0.25 plus the one-shot's 0.5 * 0.5; the second one-shot adds another 0.25.
    EXPECT_FLOAT_EQ(Sound(), 0.5f);
    source->PlayOneShot(Level(0.5f, 1.0), 0.5f);
    EXPECT_FLOAT_EQ(Sound(), 0.75f);
    EXPECT_EQ(source->Clip(), music);

    source->Play();  // replaces the clip's voice, leaves the one-shots
    // A second voice for the clip would bring the level to 1.0 and the count to 4.
    EXPECT_FLOAT_EQ(Sound(), 0.75f);
    EXPECT_EQ(mixer.PlayingVoices(), 3);
}

TEST_F(AudioSourceTest, OneShotKeepsSourcePlayingAfterItsClipEnds) {
    source->SetClip(Level(0.5f, 0.1));
    source->Play();
    source->PlayOneShot(Level(0.5f, 1.0));
    // Half a second in, the 0.1 s clip is long over, so only the one-shot keeps the source
    // playing.
    Frames(30);
    EXPECT_TRUE(source->IsPlaying());
    Frames(30);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopCutsTheClipAndEveryOneShot) {
    source->SetClip(Level(0.25f, 1.0));
    source->Play();
    source->PlayOneShot(Level(0.25f, 1.0));
    source->PlayOneShot(Level(0.25f, 1.0));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Sound(), 0.0f);
    EXPECT_EQ(mixer.PlayingVoices(), 0);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndAppliesToWhatIsPlaying) {
    struct Case {
        float set;
        float stored;
    };
    // Values outside 0 to 1 go to the nearer end, and NaN becomes silence.
    const Case cases[] = {{-0.5f, 0.0f},
                          {0.0f, 0.0f},
                          {0.3f, 0.3f},
                          {1.0f, 1.0f},
                          {1.5f, 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    source->SetClip(Level(0.5f, 1.0));
    source->SetLoop(true);
    source->Play();
    for (const Case& c : cases) {
        source->SetVolume(c.set);
        EXPECT_EQ(source->Volume(), c.stored) << "set " << c.set;
        EXPECT_FLOAT_EQ(Sound(), 0.5f * c.stored) << "set " << c.set;
    }
}

TEST_F(AudioSourceTest, OneShotScaleIsClampedAndMultipliesTheSourceVolume) {
    source->SetVolume(0.5f);
    source->PlayOneShot(Level(0.5f, 1.0), 4.0f);
    // The scale of 4 is clamped to 1, which leaves 0.5 * 0.5. Below, -1 is clamped to 0 instead of
    // turning the wave over.
    EXPECT_FLOAT_EQ(Sound(), 0.25f);
    source->Stop();
    source->PlayOneShot(Level(0.5f, 1.0), -1.0f);
    EXPECT_EQ(Sound(), 0.0f);
}

TEST_F(AudioSourceTest, SwitchedOffSourceIsSilentUntilSwitchedOnAndPlayedAgain) {
    source->SetClip(Level(0.5f, 1.0));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Level(0.5f, 1.0));
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());

    // Calls made while the source is off are dropped, not kept for later: switching it on below
    // brings no sound until Play is called again.
    source->Play();
    source->PlayOneShot(Level(0.5f, 1.0));
    float buffer[2 * 256];
    mixer.Render(buffer, 256);
    // ASSERT ends the test at the first wrong sample instead of reporting up to 512 of them.
    for (float v : buffer) ASSERT_EQ(v, 0.0f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetEnabled(true);
    EXPECT_EQ(Sound(), 0.0f);
    source->Play();
    EXPECT_FLOAT_EQ(Sound(), 0.5f);
}

TEST_F(AudioSourceTest, PlayWithoutClipEndsThePreviousClipOnly) {
    source->SetClip(Level(0.25f, 1.0));
    source->Play();
    source->PlayOneShot(Level(0.5f, 1.0));
    source->SetClip(nullptr);
    // With no clip set, Play still ends the old clip's voice, so only the one-shot's 0.5 is left.
    source->Play();
    EXPECT_FLOAT_EQ(Sound(), 0.5f);
    source->PlayOneShot(nullptr);
    // The null one-shot took no voice; the one counted is the earlier one-shot.
    EXPECT_EQ(mixer.PlayingVoices(), 1);
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesNothingPlaying) {
    source->SetClip(Level(0.5f, 1.0));
    source->Play();
    source->PlayOneShot(Level(0.5f, 1.0));
    source.reset();
    EXPECT_EQ(mixer.PlayingVoices(), 0);
    EXPECT_EQ(Sound(), 0.0f);
}

}  // namespace
}  // namespace engine
