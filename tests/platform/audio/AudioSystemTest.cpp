/*
 * Checks the shared store of clips in AudioSystem together with AudioOutput, which owns the mixer
 * and the device that play them. Clip turns a source name into a clip, remembers the result, and
 * may return before the samples are ready, so tests that read samples call WaitForClips first.
 * That store outlives a single test, which is why the fixture resets it before and after. The
 * later tests cover clips kept as a length only and changing the output device.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AudioSystemTest : public ::testing::Test {
protected:
    // What the clips play through: an engine's output, here on its own.
    AudioOutput output;

    AudioSystemTest() {
        // Clips and settings from an earlier test would otherwise still be in force, and a
        // remembered clip would not be loaded again.
        AudioSystem::Reset();
        fs::create_directories(assets / "sounds");
    }
    ~AudioSystemTest() override {
        AudioSystem::Reset();
        fs::remove_all(assets);
    }

    // 0.1 s of 16-bit mono silence at 48 kHz.
    void WriteWav(const fs::path& relative) {
        // 4800 frames of 2 bytes are 0.1 s at 48 kHz.
        constexpr std::uint32_t kRate = 48000, kBytes = 4800 * 2;
        std::ofstream out(assets / relative, std::ios::binary);
        // These copy numbers in the machine's own byte order, so the file is a valid WAV only on a
        // little-endian machine.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        // 36 is what the RIFF size covers besides the samples: 4 bytes of 'WAVE', 24 of the fmt
        // chunk and 8 of the data chunk's header.
        out.write("RIFF", 4), u32(36 + kBytes), out.write("WAVEfmt ", 8), u32(16);
        u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
        out.write("data", 4), u32(kBytes);
        const std::string silence(kBytes, '\0');
        out.write(silence.data(), kBytes);
    }

    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path assets = fs::temp_directory_path() / ("hh-audio-system-" + std::to_string(::getpid()));
    MemoryLogSink log;
};

TEST_F(AudioSystemTest, ClipsLoadOnceAndWavPathsAreUnderTheAssetsFolder) {
    WriteWav("sounds/creak.wav");
    const AudioClipPtr creak = AudioSystem::Clip(assets, "sounds/creak.wav");
    ASSERT_NE(creak, nullptr);
    EXPECT_NEAR(creak->Length(), 0.1, 1e-9);
    // The same pointer, not merely an equal clip: the second request is answered from the store.
    EXPECT_EQ(AudioSystem::Clip(assets, "sounds/creak.wav"), creak);
    EXPECT_EQ(AudioSystem::Clip(assets, "synth:click"), AudioSystem::Clip(assets, "synth:click"));
}

TEST_F(AudioSystemTest, AClipThatCannotLoadIsOneWarningNamingIt) {
    EXPECT_EQ(AudioSystem::Clip(assets, "sounds/absent.wav"), nullptr);
    // A failure is remembered too, so asking again adds no warning and the three calls leave two
    // lines.
    EXPECT_EQ(AudioSystem::Clip(assets, "sounds/absent.wav"), nullptr);
    EXPECT_EQ(AudioSystem::Clip(assets, "synth:kazoo"), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].text.find((assets / "sounds/absent.wav").string()), std::string::npos);
    EXPECT_NE(log.Lines()[1].text.find("synth:kazoo"), std::string::npos);
}

TEST_F(AudioSystemTest, TheDefaultNullDeviceMovesSoundOnByFrameTime) {
    EXPECT_EQ(output.Device().Name(), "null");
    auto source = output.Mixer().CreateSource();
    source->PlayOneShot(AudioSystem::Clip(assets, "synth:click"));  // 30 ms
    // 20 ms of the click's 30 are played here; the next update brings the total to 40 and ends it.
    output.Update(0.02);
    EXPECT_TRUE(source->IsPlaying());
    output.Update(0.02);
    EXPECT_FALSE(source->IsPlaying());
}

// A clip is named at once with its length; its samples are made on the loader's thread.
TEST_F(AudioSystemTest, ClipSamplesAreMadeOffTheCallingThread) {
    const AudioClipPtr music = AudioSystem::Clip(assets, "synth:music");
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->Length(), 1.0);
    // The samples may still be in the making on the loader's thread, so they must not be read
    // before this returns.
    AudioSystem::WaitForClips();
    ASSERT_EQ(music->Samples().size(), static_cast<std::size_t>(music->Frames()) * AudioClip::kChannels);
    // Loaded directly, the clip has its samples by the time the call returns, so it needs no wait.
    const auto direct = AudioClip::Load("synth:music");
    EXPECT_TRUE(std::ranges::equal(direct->Samples(), music->Samples())) << "the same sound either way";
}

// Without samples (headless runs) a clip still lasts as long, and rendering it is silence.
TEST_F(AudioSystemTest, AClipKeptAsItsLengthOnlyPlaysForAsLongInSilence) {
    const double length = AudioSystem::Clip(assets, "synth:click")->Length();
    // The click is already stored with its samples, so it has to be dropped before the setting can
    // apply. KeepSamples comes after Reset because Reset turns the keeping of samples back on, as
    // the end of this test relies on.
    AudioSystem::Reset();
    AudioSystem::KeepSamples(false);
    const AudioClipPtr click = AudioSystem::Clip(assets, "synth:click");
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->Samples().empty());
    EXPECT_DOUBLE_EQ(click->Length(), length);
    auto source = output.Mixer().CreateSource();
    source->PlayOneShot(click);
    // Filled with 1 so that the zeros below prove Render wrote silence and did not leave the
    // buffer alone.
    std::vector<float> out(2 * 480, 1.0f);
    output.Mixer().Render(out.data(), 480);  // 10 ms
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    // On top of the 10 ms already rendered, a full length takes the voice past its end.
    output.Update(length);
    EXPECT_FALSE(source->IsPlaying());
    AudioSystem::Reset();
    const AudioClipPtr kept = AudioSystem::Clip(assets, "synth:click");
    AudioSystem::WaitForClips();
    EXPECT_FALSE(kept->Samples().empty());
}

TEST_F(AudioSystemTest, UpdateGoesToTheDeviceInUse) {
    // Adds up the time it is given in a variable of the test, which must therefore outlive the
    // device.
    struct CountingDevice final : AudioDevice {
        explicit CountingDevice(double& total) : total(total) {}
        void Update(double dt) override { total += dt; }
        void SetPaused(bool) override {}
        std::string_view Name() const override { return "counting"; }
        double& total;
    };
    double total = 0.0;
    output.UseDevice(std::make_unique<CountingDevice>(total));
    output.Update(0.25);
    EXPECT_EQ(output.Device().Name(), "counting");
    EXPECT_DOUBLE_EQ(total, 0.25);
    // A null device brings the default one back. It also lets go of the counting device while the
    // total it refers to still exists, since the output lives longer than this function.
    output.UseDevice(nullptr);
    EXPECT_EQ(output.Device().Name(), "null");
}

}  // namespace
}  // namespace engine
