#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Debug.h"

namespace engine {
namespace {

// The system's sound library writes its own lines to stderr when no card exists (a dozen on a
// server); the game says what happened in one line of its own, so they are dropped meanwhile.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

void Fill(void* mixer, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    static_cast<AudioMixer*>(mixer)->Render(reinterpret_cast<float*>(stream), frames);
}

// SDL's last error, never empty: an empty reason would read as success.
std::string Reason(const char* otherwise) {
    const char* error = SDL_GetError();
    return error && *error ? error : otherwise;
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer, std::string fallbackDriver) : mixer_(mixer) {
    const std::string defaultProblem = [&] {
        QuietStderr quiet;
        return Open(nullptr);
    }();
    if (defaultProblem.empty()) return;
    const std::string fallbackProblem = Open(fallbackDriver.c_str());
    if (fallbackProblem.empty()) {
        Debug::Log("Audio: no sound device (" + defaultProblem + "); playing silently on the \"" + driver_ +
                   "\" driver");
        return;
    }
    Debug::LogWarning("Audio: no output (default: " + defaultProblem + "; \"" + fallbackDriver +
                      "\": " + fallbackProblem + "); playing silently");
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::Open(const char* driver) {
    SDL_ClearError();
    // SDL reads the driver hint only while the audio subsystem starts up.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) return Reason("cannot start audio");

    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 512;
    want.callback = &Fill;
    want.userdata = &mixer_;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        std::string problem = Reason("cannot open a device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return problem;
    }
    driver_ = SDL_GetCurrentAudioDriver();
    SDL_PauseAudioDevice(device_, 0);
    return {};
}

void SdlAudioDevice::Update(double unscaledDt) {
    if (device_ == 0 && !paused_) mixer_.Advance(unscaledDt);
}

void SdlAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace engine
