#include "platform/audio/AudioClip.h"

#include "platform/audio/SynthClips.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Debug.h"

#include <filesystem>
#include <fstream>
#include <iterator>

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
    samples_.resize(samples_.size() - samples_.size() % kChannels);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view source) {
    if (source.starts_with(kSynthPrefix)) {
        auto samples = SynthClips::Generate(source.substr(kSynthPrefix.size()));
        if (!samples) return Refuse(source, "no built-in sound has this name");
        return std::make_shared<const AudioClip>(std::string(source), std::move(*samples));
    }

    const std::filesystem::path path{source};
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Refuse(source, "no such file");
    if (!std::filesystem::is_regular_file(path, ec)) return Refuse(source, "not a regular file");
    std::ifstream file{path, std::ios::binary};
    if (!file) return Refuse(source, "the file cannot be opened");
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return Refuse(source, "the file cannot be read");

    WavDecoder::Result decoded = WavDecoder::Decode(bytes);
    if (!decoded.error.empty()) return Refuse(source, decoded.error);
    return std::make_shared<const AudioClip>(std::string(source), std::move(decoded.samples));
}

}  // namespace engine
