#pragma once
// Reads a RIFF WAVE file held in memory into the clip format (48 kHz interleaved stereo float).
// Accepts 8-bit and 16-bit PCM and 32-bit float, mono or stereo, at any sample rate; other
// rates are resampled linearly, mono is copied to both channels.
#include <span>
#include <string>
#include <vector>

namespace engine {

class WavDecoder {
public:
    struct Result {
        std::vector<float> samples;
        std::string error;  // empty on success; otherwise why the file was refused
    };

    static Result Decode(std::span<const unsigned char> bytes);
};

}  // namespace engine
