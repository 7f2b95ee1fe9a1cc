/*
 * Measures interleaved stereo samples in the time and frequency domains. Loudness averages the
 * power of short blocks that pass a gate relative to the loudest one. Measure adds the peak and
 * sums windowed spectra, from which it takes the energy shares.
 */
#include "platform/audio/ClipMeter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {
namespace {

// At 48 kHz this is 2400 frames.
constexpr int kBlockFrames = AudioClip::kSampleRate / 20;  // 50 ms
constexpr double kGateDb = 12.0;
constexpr int kFftSize = 8192;  // 5.9 Hz a bin: fine enough to split at 200 Hz

// Takes power, not amplitude. The floor keeps silence finite: 1e-20 is exactly -200 dB.
double Db(double power) {
    return power > 1e-20 ? 10.0 * std::log10(power) : -200.0;
}

// In place, radix 2; `x.size()` is a power of two.
void Fft(std::vector<std::complex<double>>& x) {
    const std::size_t n = x.size();
    // Puts the input in bit-reversed order. `j` counts up from the top bit, so for n = 8, i = 1
    // pairs with 4 and 3 with 6; `i < j` swaps each pair once, not back again.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    // Each pass joins neighbouring transforms of half the length into ones of `len`, with `w`
    // turning by one step per bin.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
}

}  // namespace

double ClipMeter::Loudness(std::span<const float> stereo) {
    std::vector<double> blocks;
    const std::size_t step = static_cast<std::size_t>(kBlockFrames) * AudioClip::kChannels;
    for (std::size_t at = 0; at < stereo.size(); at += step) {
        const std::size_t end = std::min(stereo.size(), at + step);
        double sum = 0.0;
        for (std::size_t i = at; i < end; ++i) sum += double(stereo[i]) * stereo[i];
        // Divided by the block's own length, so a short last block is not understated.
        blocks.push_back(sum / static_cast<double>(end - at));
    }
    if (blocks.empty()) return -200.0;
    // 12 dB down is a factor of about 0.063: with a loudest block of 0.1, one of 0.01 counts and
    // one of 0.005 does not. The loudest block passes its own gate, so `counted` is at least 1,
    // even for silence.
    const double gate = *std::max_element(blocks.begin(), blocks.end()) * std::pow(10.0, -kGateDb / 10.0);
    double sum = 0.0;
    int counted = 0;
    for (double b : blocks) {
        if (b < gate) continue;
        sum += b;
        ++counted;
    }
    return Db(sum / counted);
}

ClipMeter::Levels ClipMeter::Measure(std::span<const float> stereo) {
    Levels levels;
    float peak = 0.0f;
    for (float v : stereo) peak = std::max(peak, std::fabs(v));
    // Squared because Db expects power: a peak of 0.5 gives about -6 dB.
    levels.peakDb = Db(double(peak) * peak);
    levels.loudnessDb = Loudness(stereo);

    // Hann-windowed spectra of the mono sum, half overlapping, added up.
    const std::size_t frames = stereo.size() / AudioClip::kChannels;
    std::vector<double> power(kFftSize / 2 + 1, 0.0);
    std::vector<std::complex<double>> bins(kFftSize);
    // The first window runs even for a short clip, padded with zeros. 10000 frames take two
    // windows, at 0 and 4096; the second already reaches past the end.
    for (std::size_t start = 0; start == 0 || start + kFftSize / 2 < frames; start += kFftSize / 2) {
        for (int i = 0; i < kFftSize; ++i) {
            const std::size_t f = start + static_cast<std::size_t>(i);
            const double mono = f < frames ? 0.5 * (stereo[2 * f] + stereo[2 * f + 1]) : 0.0;
            const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kFftSize);
            bins[static_cast<std::size_t>(i)] = mono * window;
        }
        Fft(bins);
        for (std::size_t k = 0; k < power.size(); ++k) power[k] += std::norm(bins[k]);
    }
    double total = 0.0, above = 0.0, band = 0.0;
    const double binHz = static_cast<double>(AudioClip::kSampleRate) / kFftSize;
    // Bin 0 is a constant offset, not sound, so it stays out of the total.
    for (std::size_t k = 1; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz;
        total += power[k];
        if (hz >= 200.0) above += power[k];
        if (hz >= 200.0 && hz <= 4000.0) band += power[k];
    }
    if (total > 0.0) {
        levels.above200 = above / total;
        levels.speakerBand = band / total;
    }
    return levels;
}

}  // namespace engine
