// A sound clip file from anywhere: it decodes to whole stereo frames of at most the longest clip, with
// every sample a finite value in [-1, 1], or it is refused with the reason.
#include <cmath>
#include <span>

#include "fuzz/FuzzTarget.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Result<std::vector<float>> decoded = engine::WavDecoder::Decode(std::span(data, size));
    if (!decoded) {
        fuzz::Check(!decoded.error().empty(), "a refusal says why");
        return 0;
    }
    fuzz::Check(!decoded->empty() && decoded->size() % engine::AudioClip::kChannels == 0, "whole stereo frames");
    fuzz::Check(decoded->size() <= static_cast<std::size_t>(engine::WavDecoder::kMaxSeconds + 1) *
                                       engine::AudioClip::kSampleRate * engine::AudioClip::kChannels,
                "no longer than the longest clip");
    for (const float sample : *decoded)
        fuzz::Check(std::isfinite(sample) && sample >= -1.0f && sample <= 1.0f, "samples in range");
    return 0;
}
