#pragma once
// A sound held in memory, already in the mixer's format: 48 kHz, interleaved stereo, 16-bit. Converting
// once at load keeps playback a plain multiply-add (the mixer sums in float, so layered sounds do not
// wrap before its final clamp); 16 bits hold a game's worth of sounds in half the memory of float.
//
// A clip's length is known the moment it is named; its samples may arrive later, made on another
// thread (ClipLoader), or never (a run that renders no sound needs only the length). Until they
// arrive the clip plays in silence, so a loop that starts early sounds in phase once they do.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr std::string_view kSynthPrefix = "synth:";
    // A stored sample times this is its value in -1..1.
    static constexpr float kSampleScale = 1.0f / 32768.0f;

    // A clip whose samples are all here. `samples` is interleaved left/right, each in -1..1 (beyond is
    // clipped); a trailing half frame is dropped.
    AudioClip(std::string name, std::vector<float> samples);
    // A clip `frames` long whose samples come later through Fill, if at all.
    AudioClip(std::string name, int frames);

    // What it takes to make a clip: the clip itself, its length known, at once; and the work that
    // makes its samples, to run on any thread.
    struct Pending {
        std::shared_ptr<AudioClip> clip;
        std::function<std::vector<float>()> make;
        // Makes the samples here and now.
        void Finish() const { clip->Fill(make()); }
    };

    // `source` is a path to a WAV file (8/16-bit PCM or 32-bit float, mono or stereo, any rate) or
    // "synth:<name>" for a built-in generated sound. A WAV file is read and its header checked here;
    // converting its samples, like generating a built-in sound, is left to `make`. On failure logs one
    // warning naming the source and the reason, and returns nullopt.
    static std::optional<Pending> Prepare(std::string_view source);
    // Prepare, then Finish on this thread.
    static std::shared_ptr<const AudioClip> Load(std::string_view source);

    // The source text the clip was loaded from.
    const std::string& Name() const { return name_; }
    int Frames() const { return frames_; }
    double Length() const { return static_cast<double>(Frames()) / kSampleRate; }
    // Empty until the samples are in; then Frames() × kChannels of them. Safe from any thread.
    std::span<const std::int16_t> Samples() const {
        return filled_.load(std::memory_order_acquire) ? std::span<const std::int16_t>(samples_)
                                                       : std::span<const std::int16_t>();
    }
    // Sample `i` of Samples() as a value in -1..1.
    float At(std::size_t i) const { return Samples()[i] * kSampleScale; }
    // Hands over the samples, once, from any thread: cut or padded with silence to Frames(), so
    // whoever plays the clip never reads past the length it was told.
    void Fill(std::vector<float> samples);

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int frames_ = 0;
    std::atomic<bool> filled_{false};
};

}  // namespace engine
