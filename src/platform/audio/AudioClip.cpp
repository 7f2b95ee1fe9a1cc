/*
 * Turns a source name into a clip of 16-bit samples in two stages. Prepare settles whether the
 * source is usable and how long it is, and returns the clip with a function that makes its
 * samples; Fill later converts and publishes them. Load runs both stages on the calling thread.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/SignedUnit.h"
#include "platform/audio/SynthClips.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Debug.h"
#include "platform/core/FileReader.h"

namespace engine {
namespace {

// Returns nullopt so that Prepare can log and fail in one statement.
std::nullopt_t Refuse(std::string_view source, std::string_view reason) {
    std::string line = "Audio clip \"";
    line.append(source).append("\" not loaded: ").append(reason);
    Debug::LogWarning(line);
    return std::nullopt;
}

}  // namespace

// Whole division drops a trailing half frame: 5 samples make 2 frames.
AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), frames_(static_cast<int>(samples.size() / kChannels)) {
    Fill(std::move(samples));
}

AudioClip::AudioClip(std::string name, int frames) : name_(std::move(name)), frames_(frames) {}

void AudioClip::Fill(std::vector<float> samples) {
    if (filled_.load(std::memory_order_relaxed)) return;
    // Sized from the promised length, not from what arrived: missing samples stay 0 and extra ones
    // are ignored.
    samples_.assign(static_cast<std::size_t>(frames_) * kChannels, 0);
    const std::size_t n = std::min(samples.size(), samples_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float v = SignedUnit(samples[i]);  // NaN lands on silence
        // The scale is lopsided: -1 maps to -32768, but 1 would map to 32768, one more than 16
        // bits hold, so it is clamped to 32767.
        samples_[i] = static_cast<std::int16_t>(std::clamp(std::lround(v / kSampleScale), -32768L, 32767L));
    }
    // Stored last, with release, to pair with the acquire in Samples(): a thread that sees true
    // also sees the finished samples.
    filled_.store(true, std::memory_order_release);
}

std::optional<AudioClip::Pending> AudioClip::Prepare(std::string_view source) {
    if (source.starts_with(kSynthPrefix)) {
        const std::string_view name = source.substr(kSynthPrefix.size());
        const std::optional<int> frames = SynthClips::Frames(name);
        if (!frames) return Refuse(source, "no built-in sound has this name");
        // The work may run after the caller's text is gone, so it carries its own copy of the
        // name. If generating fails, the empty result becomes silence of the stated length.
        return Pending{std::make_shared<AudioClip>(std::string(source), *frames), [name = std::string(name)] {
                           return SynthClips::Generate(name).value_or(std::vector<float>());
                       }};
    }

    Result<std::string> read = FileReader::Read(std::filesystem::path(source), FileReader::kAudioLimit);
    if (!read) {
        // The reader's error names the file, which the warning already quotes.
        const std::string prefix = std::string(source) + ": ";
        const std::string& error = read.error();
        return Refuse(source, error.starts_with(prefix) ? std::string_view(error).substr(prefix.size()) : error);
    }
    // The checked header views the bytes, so the work that decodes them keeps them alive.
    auto bytes = std::make_shared<const std::string>(std::move(*read));
    Result<WavDecoder::Checked> checked =
        WavDecoder::Check({reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()});
    if (!checked) return Refuse(source, checked.error());
    // Capturing the shared bytes keeps the buffer that the copied header points into alive until
    // the work is destroyed.
    return Pending{std::make_shared<AudioClip>(std::string(source), checked->Frames()),
                   [bytes, wav = *checked] { return wav.Decode(); }};
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view source) {
    std::optional<Pending> pending = Prepare(source);
    if (!pending) return nullptr;
    pending->Finish();
    return pending->clip;
}

}  // namespace engine
