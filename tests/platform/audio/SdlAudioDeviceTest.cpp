/*
 * Runs the mixer behind an SDL device in two setups. With SDL's dummy driver the device pulls
 * samples on its own clock, so the test waits in real time for a short clip to end. With a driver
 * name that does not exist, the device logs one warning and Update moves the mixer on by the time
 * it is given. Both tests set SDL_AUDIODRIVER before they build the device.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "AudioTestClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Debug.h"

namespace engine {
namespace {

// Points SDL at one audio driver for the length of a test.
class AudioDriverOverride {
public:
    explicit AudioDriverOverride(const char* driver) {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        // An unset variable stays nullopt, so the destructor can tell it from an empty one.
        if (const char* old = std::getenv(kVariable)) previous_ = old;
        ::setenv(kVariable, driver, 1);
    }
    ~AudioDriverOverride() {
        if (previous_) {
            ::setenv(kVariable, previous_->c_str(), 1);
        } else {
            ::unsetenv(kVariable);
        }
    }

private:
    static constexpr const char* kVariable = "SDL_AUDIODRIVER";
    std::optional<std::string> previous_;
};

TEST(SdlAudioDeviceTest, DummyDriverPullsTheMixerInRealTime) {
    AudioDriverOverride driver("dummy");
    AudioMixer mixer;
    SdlAudioDevice device(mixer);
    ASSERT_TRUE(device.IsOpen());
    EXPECT_EQ(device.Name(), "dummy");

    auto source = mixer.CreateSource();
    source->PlayOneShot(test::Level(0.5f, 0.05));
    device.Update(10.0);  // a real device keeps its own time
    // Had Update advanced the mixer by those 10 seconds, the 0.05 s clip would already be over.
    EXPECT_TRUE(source->IsPlaying());
    // The limit turns a device that never pulls into a failure instead of a hang.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source->IsPlaying() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(source->IsPlaying());
}

TEST(SdlAudioDeviceTest, WithoutAnyDriverWarnsOnceAndRunsOnFrameTime) {
    AudioDriverOverride driver("no-such-driver");
    // Has to exist before the device, whose constructor gives the warning.
    MemoryLogSink log;
    AudioMixer mixer;
    SdlAudioDevice device(mixer, "no-such-driver");
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.Name(), "null");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("no-such-driver"), std::string::npos) << log.Lines()[0].text;

    auto source = mixer.CreateSource();
    source->PlayOneShot(test::Level(0.5f, 0.05));
    // Exactly the clip's length, so this one step must finish it.
    device.Update(0.05);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace engine
