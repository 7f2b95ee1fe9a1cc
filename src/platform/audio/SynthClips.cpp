#include "platform/audio/SynthClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipMeter.h"
#include "platform/audio/SynthRecipe.h"

namespace engine {
namespace {

using enum SynthWave;

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A phone's speaker plays next to nothing below this; energy there only eats headroom.
constexpr double kVoicingHz = 180.0;
// Every built-in sound is brought to this loudness (ClipMeter), its peaks kept under the ceiling.
constexpr double kLoudnessDb = -16.0;
constexpr double kCeilingDb = -3.2;
// Seconds a whole-loop layer runs before its loop starts, so its filters have settled at the seam.
constexpr double kPreroll = 0.1;

// xorshift32: tiny, and the same sequence on every platform.
class Xorshift {
public:
    // A state of zero would stay zero through every shift and xor, and Next would return -1 for
    // ever, so a zero seed becomes 1.
    explicit Xorshift(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {  // uniform in [-1, 1)
        // The three shifts must keep this order and these distances: together they run through all
        // nonzero 32-bit states before repeating.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits fit a float exactly. They span 0 to 16777215, so the division gives 0 to
        // just under 2; a value of 8388608, for instance, becomes 0.
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// FNV-1a: xor in a byte, then multiply, with the product wrapping at 32 bits. The cast to unsigned
// char gives the same hash whether or not the platform's char is signed.
std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// A second-order filter (the audio cookbook's), fixed for the life of a layer.
class Biquad {
public:
    static Biquad LowPass(double hz, double q) { return Make(hz, q, false); }
    static Biquad HighPass(double hz, double q) { return Make(hz, q, true); }
    static Biquad None() { return Biquad(); }

    float Process(float x) {
        if (!active_) return x;
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    static Biquad Make(double hz, double q, bool high) {
        Biquad f;
        const double w = kTwoPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
        const double alpha = std::sin(w) / (2.0 * std::max(q, 0.1));
        const double c = std::cos(w), a0 = 1.0 + alpha;
        f.b1_ = (high ? -(1.0 + c) : 1.0 - c) / a0;
        f.b0_ = f.b2_ = (high ? (1.0 + c) : 1.0 - c) / 2.0 / a0;
        f.a1_ = -2.0 * c / a0;
        f.a2_ = (1.0 - alpha) / a0;
        f.active_ = true;
        return f;
    }

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
    bool active_ = false;
};

// Produces one copy of a layer sample by sample.
class Oscillator {
public:
    Oscillator(SynthWave wave, std::uint32_t seed) : wave_(wave), noise_(seed) {}

    float Next(double hz) {
        switch (wave_) {
            case Sine:
                return std::sin(static_cast<float>(kTwoPi * Advance(hz)));
            case Square:
                return Advance(hz) < 0.5 ? 1.0f : -1.0f;
            case Saw:
                return static_cast<float>(2.0 * Advance(hz) - 1.0);
            case Noise: {
                if (std::fabs(hz - noiseHz_) > 0.002 * hz) Tune(hz);
                low_ += alpha_ * (noise_.Next() - low_);
                return low_ * makeUp_;
            }
            case Crackle: {
                if (0.5f * (noise_.Next() + 1.0f) < hz / kRate) pop_ = noise_.Next() < 0 ? -1.0f : 1.0f;
                pop_ *= 0.85f;
                return pop_;
            }
        }
        return 0.0f;
    }

private:
    double Advance(double hz) {
        const double now = phase_;
        phase_ += hz * (1.0 / kRate);
        if (phase_ >= 1.0) phase_ -= std::floor(phase_);
        return now;
    }
    // The low-pass's coefficient, worked out again only when a glide has moved the cutoff.
    void Tune(double hz) {
        noiseHz_ = hz;
        const double alpha = 1.0 - std::exp(-kTwoPi * std::min(hz, kRate / 2) / kRate);
        alpha_ = static_cast<float>(alpha);
        // Narrow filters lose loudness; give it back so gains mean the same for all waves.
        makeUp_ = static_cast<float>(std::min(std::sqrt((2.0 - alpha) / alpha), 20.0));
    }

    SynthWave wave_;
    Xorshift noise_;
    double phase_ = 0.0;
    double noiseHz_ = -1.0;
    float alpha_ = 1.0f, makeUp_ = 1.0f;
    // The low-pass filter's memory: its previous output before the make-up gain.
    float low_ = 0.0f;
    // The current level of the dying pop, with its sign.
    float pop_ = 0.0f;
};

float Envelope(const SynthLayer& l, double t) {
    double g = 1.0;
    if (l.attack > 0) g *= std::min(1.0, t / l.attack);
    if (l.release > 0) g *= std::clamp((l.length - t) / l.release, 0.0, 1.0);
    if (l.decay > 0) g *= std::exp(-t / l.decay);
    if (l.tremolo > 0) g *= 1.0 - l.tremolo * (0.5 - 0.5 * std::cos(kTwoPi * l.tremoloHz * t));
    return static_cast<float>(g * l.gain);
}

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kRate));
}

double End(const SynthLayer& l) {
    return l.start + (l.repeat - 1) * l.every + l.length;
}

// Adds one layer into `out`; in a loop of `loopFrames`, what sounds past the end wraps to the start.
void Mix(const SynthLayer& layer, std::uint32_t seed, std::size_t loopFrames, std::vector<float>& out) {
    const double angle = (std::clamp(layer.pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const float left = static_cast<float>(std::cos(angle));
    const float right = static_cast<float>(std::sin(angle));
    const std::size_t frames = Frames(layer.length);
    const std::size_t total = out.size() / 2;
    const bool wholeLoop = loopFrames > 0 && layer.start == 0.0f && frames >= loopFrames;
    const auto preroll = static_cast<std::ptrdiff_t>(wholeLoop ? Frames(kPreroll) : 0);
    const double glide = layer.toHz > 0 ? std::pow(layer.toHz / layer.hz, 1.0 / static_cast<double>(frames)) : 1.0;
    // The envelope and the vibrato change slowly next to the wave: worked out every 16 samples and
    // held between (a third of a millisecond).
    constexpr std::ptrdiff_t kEnvelopeStep = 16;
    for (int copy = 0; copy < layer.repeat; ++copy) {
        Oscillator osc(layer.wave, seed + static_cast<std::uint32_t>(copy) * 7919u);
        Biquad low = layer.lowCut > 0 ? Biquad::HighPass(layer.lowCut, layer.q) : Biquad::None();
        Biquad high = layer.highCut > 0 ? Biquad::LowPass(layer.highCut, layer.q) : Biquad::None();
        const std::size_t first = Frames(layer.start + copy * layer.every);
        double hz = layer.hz;
        float envelope = 0.0f;
        double wobble = 1.0;
        for (std::ptrdiff_t i = -preroll; i < static_cast<std::ptrdiff_t>(frames); ++i, hz *= glide) {
            if ((i + preroll) % kEnvelopeStep == 0) {
                // A whole-loop layer's pre-roll is the end of its loop, which it repeats.
                const double t = static_cast<double>(i < 0 ? i + static_cast<std::ptrdiff_t>(frames) : i) / kRate;
                envelope = Envelope(layer, t);
                if (layer.vibrato > 0) wobble = 1.0 + layer.vibrato * std::sin(kTwoPi * layer.vibratoHz * t);
            }
            const float v = high.Process(low.Process(osc.Next(hz * wobble))) * envelope;
            if (i < 0) continue;
            std::size_t at = first + static_cast<std::size_t>(i);
            if (loopFrames > 0) {
                if (at >= loopFrames) at %= loopFrames;
            } else if (at >= total) {
                break;
            }
            out[2 * at] += v * left;
            out[2 * at + 1] += v * right;
        }
    }
}

// Takes off what a phone's speaker cannot play. A loop is filtered twice round, keeping the second
// pass, so the filter has settled where the loop joins.
void Voice(std::vector<float>& out, bool loop) {
    for (int channel = 0; channel < AudioClip::kChannels; ++channel) {
        Biquad first = Biquad::HighPass(kVoicingHz, 0.541), second = Biquad::HighPass(kVoicingHz, 1.307);
        for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
            for (std::size_t i = static_cast<std::size_t>(channel); i < out.size(); i += AudioClip::kChannels) {
                const float v = second.Process(first.Process(out[i]));
                if (pass == 1) out[i] = v;
            }
        }
    }
}

// Brings the clip to the common loudness; peaks above the knee are rounded off under the ceiling
// rather than the whole clip turned down, so a sharp sound is as loud as a smooth one.
void Level(std::vector<float>& out) {
    const double ceiling = std::pow(10.0, kCeilingDb / 20.0);
    const double knee = 0.5 * ceiling;
    const std::vector<float> dry = out;
    double gain = std::pow(10.0, (kLoudnessDb - ClipMeter::Loudness(dry)) / 20.0);
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double v = dry[i] * gain, a = std::fabs(v);
            out[i] = static_cast<float>(
                a <= knee ? v : std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), v));
        }
        gain *= std::pow(10.0, (kLoudnessDb - ClipMeter::Loudness(out)) / 20.0);
    }
}

const SynthRecipe* Find(std::string_view name) {
    const auto& recipes = SynthRecipes();
    const auto recipe =
        std::find_if(recipes.begin(), recipes.end(), [&](const SynthRecipe& r) { return r.name == name; });
    return recipe == recipes.end() ? nullptr : &*recipe;
}

std::size_t Frames(const SynthRecipe& recipe) {
    if (recipe.loop > 0) return Frames(recipe.loop);
    double end = 0.0;
    for (const SynthLayer& l : recipe.layers) end = std::max(end, End(l));
    return Frames(end);
}

}  // namespace

std::optional<int> SynthClips::Frames(std::string_view name) {
    const SynthRecipe* recipe = Find(name);
    if (!recipe) return std::nullopt;
    return static_cast<int>(engine::Frames(*recipe));
}

std::optional<std::vector<float>> SynthClips::Generate(std::string_view name) {
    const SynthRecipe* recipe = Find(name);
    if (!recipe) return std::nullopt;
    const std::size_t loopFrames = recipe->loop > 0 ? engine::Frames(*recipe) : 0;
    std::vector<float> out(engine::Frames(*recipe) * AudioClip::kChannels, 0.0f);
    std::uint32_t seed = Hash(name);
    for (const SynthLayer& l : recipe->layers) Mix(l, seed++, loopFrames, out);
    Voice(out, loopFrames > 0);
    Level(out);
    return out;
}

std::vector<std::string_view> SynthClips::Names() {
    std::vector<std::string_view> names;
    for (const SynthRecipe& r : SynthRecipes()) names.push_back(r.name);
    return names;
}

}  // namespace engine
