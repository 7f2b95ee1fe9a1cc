#pragma once
// Reads a RIFF WAVE file held in memory into the clip format (48 kHz interleaved stereo float).
// Accepts 8-bit and 16-bit PCM and 32-bit float, mono or stereo, at any sample rate; other
// rates are resampled linearly, mono is copied to both channels.
// A clip is at most kMaxSeconds long once decoded, so a small file at a low rate cannot grow into
// gigabytes of samples.
#include <span>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace engine {

class WavDecoder {
public:
    static constexpr int kMaxSeconds = 600;

    // The clip's samples, or why the file was refused.
    static Result<std::vector<float>> Decode(std::span<const unsigned char> bytes);
};

}  // namespace engine
