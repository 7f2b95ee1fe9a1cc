/*
 * Turns a source string into a finished clip. Text with the "synth:" prefix goes to the built-in
 * generator; anything else is read as a file and decoded as WAV. Both routes end in the public
 * constructor, and each step that fails leaves through Refuse, which logs the reason and hands
 * back null.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>

#include "platform/audio/SynthClips.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Debug.h"
#include "platform/core/FileReader.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Refuse(std::string_view source, std::string_view reason) {
    std::string line = "Audio clip \"";
    line.append(source).append("\" not loaded: ").append(reason);
    Debug::LogWarning(line);
    return nullptr;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    // The trim comes before the count so that the samples always fill whole frames: 7 floats
    // become 6, which makes 3 frames.
    samples_.resize(samples_.size() - samples_.size() % kChannels);
    frames_ = static_cast<int>(samples_.size() / kChannels);
}

std::shared_ptr<const AudioClip> AudioClip::LengthOnly() const {
    // Uses new directly because the constructor taking a name and a frame count is private, out of
    // make_shared's reach.
    return std::shared_ptr<const AudioClip>(new AudioClip(name_, frames_));
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view source) {
    if (source.starts_with(kSynthPrefix)) {
        auto samples = SynthClips::Generate(source.substr(kSynthPrefix.size()));
        if (!samples) return Refuse(source, "no built-in sound has this name");
        return std::make_shared<const AudioClip>(std::string(source), std::move(*samples));
    }

    const Result<std::string> bytes = FileReader::Read(std::filesystem::path(source), FileReader::kAudioLimit);
    if (!bytes) {
        // The reader's error names the file, which the warning already quotes.
        const std::string prefix = std::string(source) + ": ";
        const std::string& error = bytes.error();
        return Refuse(source, error.starts_with(prefix) ? std::string_view(error).substr(prefix.size()) : error);
    }
    Result<std::vector<float>> decoded =
        WavDecoder::Decode({reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()});
    if (!decoded) return Refuse(source, decoded.error());
    return std::make_shared<const AudioClip>(std::string(source), std::move(*decoded));
}

}  // namespace engine
