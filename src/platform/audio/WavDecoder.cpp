/*
 * Turns a WAVE file in memory into interleaved stereo floats at the clip rate, in two stages.
 * Check walks the chunks and settles format and length before any sample memory is allocated, then
 * returns a Checked that carries the format fields and a view of the whole frames. Checked::Decode
 * converts that view, copies mono to both sides and resamples if the rates differ. The byte
 * readers test no bounds themselves and rely on what Check has established. Both stages take their
 * length from ClipFrames, so the announced and decoded lengths agree.
 */
#include "platform/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian, put together byte by byte, so neither alignment nor the host's byte order
// matters: 80 BB 00 00 reads as 48000. The caller must make sure that four bytes exist from `at`.
std::uint32_t ReadU32(std::span<const unsigned char> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const unsigned char> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// `id` must be exactly four characters to match, which is why "fmt " is passed with its trailing
// space.
bool IdIs(std::span<const unsigned char> b, std::size_t at, std::string_view id) {
    return std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == id;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Stray NaNs or huge values in a float file would poison everything mixed with them.
float Sanitise(float v) {
    // Finite values are clamped, so 3.0 becomes 1.0, but an infinity becomes silence just as a NaN
    // does.
    return std::isfinite(v) ? std::fmax(-1.0f, std::fmin(1.0f, v)) : 0.0f;
}

float ReadSample(std::span<const unsigned char> b, std::size_t at, const Format& f) {
    switch (f.bits) {
        case 8:
            // 8-bit WAVE samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (static_cast<float>(b[at]) - 128.0f) / 128.0f;
        case 16:
            // The cast to a signed type restores the sign, so 0xFFFF counts as -1. Dividing by
            // 32768 puts the lowest value at exactly -1 and the highest just under 1.
            return static_cast<float>(static_cast<std::int16_t>(ReadU16(b, at))) / 32768.0f;
        default: {
            // CheckFormat lets only 8, 16 and 32 bits through, so this case is the 32-bit float.
            // The bits are copied with memcpy because reading them through a cast pointer would
            // break the aliasing rules.
            const std::uint32_t raw = ReadU32(b, at);
            float v;
            static_assert(sizeof v == sizeof raw);
            std::memcpy(&v, &raw, sizeof v);
            return Sanitise(v);
        }
    }
}

// Returns nothing when the format is usable. Check divides by the frame size and the rate
// afterwards, and passing here is what keeps both above zero. A header rate too large for an int
// has turned negative by now and fails the range test.
std::optional<std::string> CheckFormat(const Format& f) {
    const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16);
    const bool flt = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !flt) {
        return "unsupported sample format (format tag " + std::to_string(f.tag) + ", " + std::to_string(f.bits) +
               " bits); use 8/16-bit PCM or 32-bit float";
    }
    if (f.channels != 1 && f.channels != 2) {
        return "unsupported channel count " + std::to_string(f.channels) + "; use mono or stereo";
    }
    if (f.rate < 1000 || f.rate > 384000) return "unsupported sample rate " + std::to_string(f.rate);
    return std::nullopt;
}

// The length at the clip rate of `inFrames` frames at `fromRate`: at least one frame, so a clip of a
// few samples at a high rate still sounds.
std::int64_t ClipFrames(std::int64_t inFrames, int fromRate) {
    if (fromRate == AudioClip::kSampleRate) return inFrames;
    // Half the divisor is added to round to nearest: 3 frames at 96000 make 1.5 clip frames, which
    // becomes 2. A single frame at 384000 would round to 0, and the max lifts it to 1.
    return std::max<std::int64_t>(1, (inFrames * AudioClip::kSampleRate + fromRate / 2) / fromRate);
}

// Linear resampling of interleaved stereo from `fromRate` to the clip rate.
std::vector<float> Resample(std::span<const float> stereo, int fromRate) {
    const std::int64_t inFrames = static_cast<std::int64_t>(stereo.size() / 2);
    if (inFrames == 0) return {};
    const std::int64_t outFrames = ClipFrames(inFrames, fromRate);
    std::vector<float> out(static_cast<std::size_t>(outFrames) * 2);
    const double step = static_cast<double>(fromRate) / AudioClip::kSampleRate;
    for (std::int64_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * step;
        const std::int64_t a = std::min(static_cast<std::int64_t>(pos), inFrames - 1);
        // The last input frame has no successor, so it is blended with itself. Two frames at 24000
        // become four at positions 0, 0.5, 1 and 1.5, and the last of these simply holds frame 1.
        const std::int64_t b = std::min(a + 1, inFrames - 1);
        const float t = static_cast<float>(pos - static_cast<double>(a));
        for (int c = 0; c < 2; ++c) {
            const float x = stereo[static_cast<std::size_t>(2 * a + c)];
            const float y = stereo[static_cast<std::size_t>(2 * b + c)];
            out[static_cast<std::size_t>(2 * i + c)] = x + (y - x) * t;
        }
    }
    return out;
}

}  // namespace

Result<WavDecoder::Checked> WavDecoder::Check(std::span<const unsigned char> bytes) {
    if (bytes.size() < 12 || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE")) {
        return Failure{"not a RIFF WAVE file"};
    }
    std::optional<Format> format;
    std::span<const unsigned char> data;
    bool haveData = false;
    // The condition guarantees a complete eight-byte chunk header, so `body` never passes the end
    // and the subtraction below cannot wrap. If a chunk kind occurs twice, the later one replaces
    // the earlier.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) {
            // A cut-off data chunk refuses the file. Another chunk that overruns only ends the
            // walk, so a damaged tail after complete fmt and data chunks does no harm.
            if (IdIs(bytes, at, "data")) return Failure{"the data chunk runs past the end of the file"};
            break;
        }
        if (IdIs(bytes, at, "fmt ")) {
            if (size < 16) return Failure{"the fmt chunk is too short"};
            Format f{ReadU16(bytes, body), ReadU16(bytes, body + 2), static_cast<int>(ReadU32(bytes, body + 4)),
                     ReadU16(bytes, body + 14)};
            // The extensible form keeps the real tag in the first two bytes of its sub-format, at
            // offset 24, hence the 26 bytes needed. In a shorter chunk the tag stays as it is and
            // CheckFormat refuses it.
            if (f.tag == kFormatExtensible && size >= 26) f.tag = ReadU16(bytes, body + 24);
            format = f;
        } else if (IdIs(bytes, at, "data")) {
            data = bytes.subspan(body, size);
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!format) return Failure{"no fmt chunk"};
    if (auto problem = CheckFormat(*format)) return Failure{*problem};
    if (!haveData) return Failure{"no data chunk"};

    const std::size_t frameBytes = static_cast<std::size_t>(format->bits / 8 * format->channels);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
    // give 2 frames and a view of 8 bytes.
    const std::size_t frames = data.size() / frameBytes;
    if (frames == 0) return Failure{"the data chunk holds no samples"};
    // Checked before anything is allocated: the decoded length at the clip rate.
    if (frames / static_cast<std::size_t>(format->rate) >= static_cast<std::size_t>(kMaxSeconds))
        return Failure{"longer than " + std::to_string(kMaxSeconds / 60) + " minutes"};

    Checked checked;
    checked.tag_ = format->tag;
    checked.channels_ = format->channels;
    checked.rate_ = format->rate;
    checked.bits_ = format->bits;
    checked.data_ = data.first(frames * frameBytes);
    // The length limit above keeps this at or below 600 × 48000 = 28,800,000 frames, well within
    // an int.
    checked.frames_ = static_cast<int>(ClipFrames(static_cast<std::int64_t>(frames), format->rate));
    return checked;
}

std::vector<float> WavDecoder::Checked::Decode() const {
    const Format format{tag_, channels_, rate_, bits_};
    const std::size_t sampleBytes = static_cast<std::size_t>(bits_ / 8);
    const std::size_t frameBytes = sampleBytes * static_cast<std::size_t>(channels_);
    const std::size_t frames = data_.size() / frameBytes;
    std::vector<float> stereo(frames * AudioClip::kChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t at = i * frameBytes;
        const float left = ReadSample(data_, at, format);
        stereo[2 * i] = left;
        stereo[2 * i + 1] = channels_ == 2 ? ReadSample(data_, at + sampleBytes, format) : left;
    }
    if (rate_ != AudioClip::kSampleRate) stereo = Resample(stereo, rate_);
    return stereo;
}

Result<std::vector<float>> WavDecoder::Decode(std::span<const unsigned char> bytes) {
    Result<Checked> checked = Check(bytes);
    if (!checked) return Failure{checked.error()};
    return checked->Decode();
}

}  // namespace engine
