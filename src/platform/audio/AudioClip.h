#pragma once
// A sound held in memory, already in the mixer's format: 48 kHz, interleaved stereo, 32-bit
// float. Converting once at load keeps playback a plain multiply-add, and float keeps
// layered sounds from wrapping before the mixer's final clamp.
#include <memory>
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

    // `samples` is interleaved left/right; a trailing half frame is dropped.
    AudioClip(std::string name, std::vector<float> samples);
    // The same clip's name and length without its samples: what a run that renders no sound (the null
    // device) needs, for sounds still end when they should.
    std::shared_ptr<const AudioClip> LengthOnly() const;

    // `source` is a path to a WAV file (8/16-bit PCM or 32-bit float, mono or stereo, any
    // rate) or "synth:<name>" for a built-in generated sound. On failure logs one warning
    // naming the source and the reason, and returns nullptr.
    static std::shared_ptr<const AudioClip> Load(std::string_view source);

    // The source text the clip was loaded from.
    const std::string& Name() const { return name_; }
    int Frames() const { return frames_; }
    double Length() const { return static_cast<double>(Frames()) / kSampleRate; }
    // Empty for a clip that keeps only its length.
    std::span<const float> Samples() const { return samples_; }

private:
    AudioClip(std::string name, int frames) : name_(std::move(name)), frames_(frames) {}

    std::string name_;
    std::vector<float> samples_;
    int frames_ = 0;
};

}  // namespace engine
