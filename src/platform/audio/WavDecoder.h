#pragma once
// Reads a RIFF WAVE file held in memory into the clip format (48 kHz interleaved stereo float).
// Accepts 8-bit and 16-bit PCM and 32-bit float, mono or stereo, at any sample rate; other
// rates are resampled linearly, mono is copied to both channels.
// A clip is at most kMaxSeconds long once decoded, so a small file at a low rate cannot grow into
// gigabytes of samples.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace engine {

class WavDecoder {
public:
    static constexpr int kMaxSeconds = 600;

    // A file whose header passed every check: its length at the clip rate is known before a single
    // sample is converted. It views the bytes it was checked from, which must outlive it.
    class Checked {
    public:
        int Frames() const { return frames_; }
        // The clip's samples, Frames() long.
        std::vector<float> Decode() const;

    private:
        friend class WavDecoder;
        std::uint16_t tag_ = 0;
        int channels_ = 0;
        int rate_ = 0;
        int bits_ = 0;
        std::span<const unsigned char> data_;
        int frames_ = 0;
    };

    // The checked file, or why it was refused.
    static Result<Checked> Check(std::span<const unsigned char> bytes);
    // Check, then Decode.
    static Result<std::vector<float>> Decode(std::span<const unsigned char> bytes);
};

}  // namespace engine
