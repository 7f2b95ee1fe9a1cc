#include "platform/audio/SynthClips.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

enum class Wave { Sine, Square, Saw, Noise, Crackle };

// One strand of a generated sound. The pitch glides exponentially from `hz` to `toHz`; for
// noise the pitch is the cutoff of a low-pass filter, for crackle the pops per second.
struct Layer {
    Wave wave = Wave::Sine;
    float start = 0.0f;      // seconds
    float length = 0.1f;     // seconds
    float hz = 440.0f;
    float toHz = 0.0f;       // 0: steady pitch
    float gain = 1.0f;
    float attack = 0.005f;   // linear fade-in, seconds
    float release = 0.01f;   // linear fade-out, seconds
    float decay = 0.0f;      // exponential decay time, seconds (0: none)
    float vibratoHz = 0.0f;
    float vibrato = 0.0f;    // pitch wobble, fraction of the pitch
    float tremoloHz = 0.0f;
    float tremolo = 0.0f;    // loudness wobble, 0..1
    float pan = 0.0f;        // -1 left .. 1 right
    int repeat = 1;          // copies, `every` seconds apart
    float every = 0.0f;
};

struct Recipe {
    std::string_view name;
    std::vector<Layer> layers;
};

using enum Wave;

// The sounds, one entry each. Fields must appear in the order Layer declares them.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        // An 8 s loop: every pitch and wobble completes whole cycles, so the seam is silent.
        {"music", {{.wave = Sine, .length = 8, .hz = 55, .gain = 0.5f, .attack = 0, .release = 0, .tremoloHz = 0.25f, .tremolo = 0.4f},
                   {.wave = Sine, .length = 8, .hz = 55.5f, .gain = 0.4f, .attack = 0, .release = 0, .pan = -0.5f},
                   {.wave = Sine, .length = 8, .hz = 82.5f, .gain = 0.25f, .attack = 0, .release = 0, .tremoloHz = 0.125f, .tremolo = 0.8f, .pan = 0.5f},
                   {.wave = Saw, .length = 8, .hz = 110, .gain = 0.05f, .attack = 0, .release = 0, .tremoloHz = 0.375f, .tremolo = 0.9f},
                   {.wave = Noise, .length = 8, .hz = 300, .gain = 0.12f, .attack = 0, .release = 0, .tremoloHz = 0.125f, .tremolo = 0.7f}}},
        // Level drones, 8 s loops built like "music": whole cycles only, so they loop seamlessly.
        {"drone_ward", {{.wave = Sine, .length = 8, .hz = 49, .gain = 0.5f, .attack = 0, .release = 0, .tremoloHz = 0.125f, .tremolo = 0.5f},
                        {.wave = Sine, .length = 8, .hz = 49.5f, .gain = 0.4f, .attack = 0, .release = 0, .pan = 0.4f},
                        {.wave = Sine, .length = 8, .hz = 196.25f, .gain = 0.06f, .attack = 0, .release = 0, .vibratoHz = 0.25f, .vibrato = 0.003f, .tremoloHz = 0.375f, .tremolo = 0.9f, .pan = -0.4f},
                        {.wave = Noise, .length = 8, .hz = 180, .gain = 0.15f, .attack = 0, .release = 0, .tremoloHz = 0.25f, .tremolo = 0.6f}}},
        {"drone_convent", {{.wave = Sine, .length = 8, .hz = 65.5f, .gain = 0.45f, .attack = 0, .release = 0, .tremoloHz = 0.125f, .tremolo = 0.3f},
                           {.wave = Sine, .length = 8, .hz = 98.25f, .gain = 0.25f, .attack = 0, .release = 0, .tremoloHz = 0.25f, .tremolo = 0.7f, .pan = -0.5f},
                           {.wave = Saw, .length = 8, .hz = 131, .gain = 0.04f, .attack = 0, .release = 0, .tremoloHz = 0.125f, .tremolo = 0.9f, .pan = 0.5f},
                           {.wave = Noise, .length = 8, .hz = 700, .gain = 0.08f, .attack = 0, .release = 0, .tremoloHz = 0.125f, .tremolo = 0.8f}}},
        // Figure loops, played through SpatialSound.
        {"breath", {{.wave = Noise, .length = 1.4f, .hz = 900, .toHz = 600, .gain = 0.6f, .attack = 0.5f, .release = 0.8f},
                    {.wave = Noise, .start = 1.6f, .length = 1.6f, .hz = 500, .toHz = 350, .gain = 0.5f, .attack = 0.3f, .release = 1.1f}}},
        {"paws", {{.wave = Noise, .length = 0.05f, .hz = 1400, .gain = 0.7f, .attack = 0.001f, .decay = 0.015f, .repeat = 4, .every = 0.3f},
                  {.wave = Noise, .start = 0.15f, .length = 0.05f, .hz = 1100, .gain = 0.6f, .attack = 0.001f, .decay = 0.015f, .repeat = 4, .every = 0.3f},
                  {.wave = Noise, .length = 1.2f, .hz = 400, .gain = 0.25f, .attack = 0.2f, .release = 0.3f, .tremoloHz = 2.5f, .tremolo = 0.8f}}},
        {"click", {{.wave = Square, .length = 0.03f, .hz = 1800, .toHz = 900, .gain = 0.5f, .attack = 0.001f, .release = 0.005f, .decay = 0.01f},
                   {.wave = Noise, .length = 0.015f, .hz = 8000, .gain = 0.3f, .attack = 0.0005f, .decay = 0.005f}}},
        {"button", {{.wave = Sine, .length = 0.09f, .hz = 660, .gain = 0.6f, .attack = 0.002f, .decay = 0.03f},
                    {.wave = Sine, .length = 0.09f, .hz = 990, .gain = 0.3f, .attack = 0.002f, .decay = 0.02f}}},
        {"bats", {{.wave = Sine, .length = 0.03f, .hz = 7500, .toHz = 4000, .gain = 0.5f, .attack = 0.002f, .pan = -0.6f, .repeat = 12, .every = 0.09f},
                  {.wave = Sine, .start = 0.045f, .length = 0.03f, .hz = 6500, .toHz = 3600, .gain = 0.5f, .attack = 0.002f, .pan = 0.6f, .repeat = 12, .every = 0.09f},
                  {.wave = Noise, .length = 1.1f, .hz = 2500, .gain = 0.4f, .attack = 0.05f, .release = 0.2f, .tremoloHz = 18, .tremolo = 0.9f}}},
        {"door", {{.wave = Saw, .length = 1.2f, .hz = 90, .toHz = 140, .gain = 0.5f, .attack = 0.05f, .release = 0.1f, .vibratoHz = 7, .vibrato = 0.08f, .tremoloHz = 23, .tremolo = 0.7f},
                  {.wave = Sine, .start = 1.1f, .length = 0.25f, .hz = 70, .toHz = 50, .gain = 0.8f, .attack = 0.002f, .decay = 0.08f},
                  {.wave = Noise, .start = 1.1f, .length = 0.1f, .hz = 600, .gain = 0.5f, .attack = 0.002f, .decay = 0.03f}}},
        {"door_locked", {{.wave = Square, .length = 0.06f, .hz = 140, .toHz = 100, .gain = 0.5f, .attack = 0.001f, .decay = 0.02f, .repeat = 3, .every = 0.1f},
                         {.wave = Noise, .length = 0.05f, .hz = 1500, .gain = 0.6f, .attack = 0.001f, .decay = 0.015f, .repeat = 3, .every = 0.1f}}},
        {"drawer", {{.wave = Noise, .length = 0.5f, .hz = 900, .toHz = 1400, .gain = 0.6f, .attack = 0.03f, .release = 0.05f, .tremoloHz = 30, .tremolo = 0.5f},
                    {.wave = Sine, .start = 0.5f, .length = 0.15f, .hz = 110, .toHz = 80, .gain = 0.8f, .attack = 0.002f, .decay = 0.05f}}},
        {"pick", {{.wave = Sine, .length = 0.12f, .hz = 600, .toHz = 1200, .gain = 0.6f, .attack = 0.003f, .decay = 0.06f},
                  {.wave = Noise, .length = 0.04f, .hz = 3000, .gain = 0.4f, .attack = 0.001f, .decay = 0.01f}}},
        {"throw", {{.wave = Noise, .length = 0.35f, .hz = 500, .toHz = 3000, .gain = 0.8f, .attack = 0.15f, .release = 0.2f}}},
        {"whoosh", {{.wave = Noise, .length = 0.7f, .hz = 300, .toHz = 2500, .gain = 0.9f, .attack = 0.35f, .release = 0.35f}}},
        {"keypad", {{.wave = Sine, .length = 0.12f, .hz = 1209, .gain = 0.5f, .attack = 0.003f, .release = 0.02f},
                    {.wave = Sine, .length = 0.12f, .hz = 697, .gain = 0.5f, .attack = 0.003f, .release = 0.02f}}},
        {"wrong_code", {{.wave = Square, .length = 0.18f, .hz = 220, .gain = 0.4f, .attack = 0.003f, .release = 0.02f, .repeat = 2, .every = 0.22f},
                        {.wave = Square, .length = 0.18f, .hz = 233, .gain = 0.4f, .attack = 0.003f, .release = 0.02f, .repeat = 2, .every = 0.22f}}},
        {"correct_code", {{.wave = Sine, .length = 0.1f, .hz = 880, .gain = 0.5f},
                          {.wave = Sine, .start = 0.1f, .length = 0.1f, .hz = 1175, .gain = 0.5f},
                          {.wave = Sine, .start = 0.2f, .length = 0.25f, .hz = 1568, .gain = 0.5f, .decay = 0.12f}}},
        {"fire", {{.wave = Noise, .length = 3, .hz = 700, .gain = 0.5f, .attack = 0.2f, .release = 0.4f, .tremoloHz = 3, .tremolo = 0.3f},
                  {.wave = Crackle, .length = 3, .hz = 25, .gain = 0.7f, .attack = 0.2f, .release = 0.4f}}},
        {"trap", {{.wave = Square, .length = 0.8f, .hz = 180, .gain = 0.4f, .attack = 0.001f, .decay = 0.25f},
                  {.wave = Sine, .length = 0.8f, .hz = 523, .gain = 0.5f, .attack = 0.001f, .decay = 0.3f},
                  {.wave = Sine, .length = 0.8f, .hz = 1230, .gain = 0.3f, .attack = 0.001f, .decay = 0.2f},
                  {.wave = Noise, .length = 0.08f, .hz = 4000, .gain = 0.6f, .attack = 0.0005f, .decay = 0.02f}}},
        {"steps", {{.wave = Noise, .length = 0.09f, .hz = 500, .gain = 0.8f, .attack = 0.002f, .decay = 0.03f, .pan = -0.2f, .repeat = 2, .every = 0.9f},
                   {.wave = Noise, .start = 0.45f, .length = 0.09f, .hz = 450, .gain = 0.8f, .attack = 0.002f, .decay = 0.03f, .pan = 0.2f, .repeat = 2, .every = 0.9f},
                   {.wave = Sine, .length = 0.08f, .hz = 80, .toHz = 60, .gain = 0.6f, .attack = 0.002f, .decay = 0.03f, .repeat = 4, .every = 0.45f}}},
        {"scream", {{.wave = Saw, .length = 0.45f, .hz = 700, .toHz = 1300, .gain = 0.5f, .attack = 0.05f, .release = 0.05f, .vibratoHz = 6, .vibrato = 0.04f},
                    {.wave = Saw, .start = 0.4f, .length = 0.9f, .hz = 1300, .toHz = 500, .gain = 0.5f, .attack = 0.05f, .release = 0.3f, .vibratoHz = 7, .vibrato = 0.06f, .tremoloHz = 9, .tremolo = 0.3f},
                    {.wave = Noise, .length = 1.3f, .hz = 3000, .gain = 0.25f, .attack = 0.05f, .release = 0.3f}}},
        {"heartbeat", {{.wave = Sine, .length = 0.12f, .hz = 55, .toHz = 45, .gain = 1, .attack = 0.003f, .decay = 0.05f, .repeat = 4, .every = 0.9f},
                       {.wave = Sine, .start = 0.22f, .length = 0.14f, .hz = 50, .toHz = 40, .gain = 0.8f, .attack = 0.003f, .decay = 0.06f, .repeat = 4, .every = 0.9f}}},
        {"level_complete", {{.wave = Sine, .length = 0.15f, .hz = 523.25f, .gain = 0.5f},
                            {.wave = Sine, .start = 0.15f, .length = 0.15f, .hz = 659.25f, .gain = 0.5f},
                            {.wave = Sine, .start = 0.3f, .length = 0.15f, .hz = 783.99f, .gain = 0.5f},
                            {.wave = Sine, .start = 0.45f, .length = 0.6f, .hz = 1046.5f, .gain = 0.5f, .decay = 0.3f},
                            {.wave = Square, .start = 0.45f, .length = 0.6f, .hz = 523.25f, .gain = 0.1f, .decay = 0.3f}}},
        {"level_failed", {{.wave = Saw, .length = 0.3f, .hz = 330, .gain = 0.3f},
                          {.wave = Saw, .start = 0.3f, .length = 0.3f, .hz = 311, .gain = 0.3f},
                          {.wave = Saw, .start = 0.6f, .length = 0.3f, .hz = 294, .gain = 0.3f},
                          {.wave = Saw, .start = 0.9f, .length = 1, .hz = 277, .toHz = 200, .gain = 0.3f, .release = 0.4f, .vibratoHz = 5, .vibrato = 0.02f}}},
        {"nurse", {{.wave = Sine, .length = 0.5f, .hz = 440, .gain = 0.5f, .attack = 0.05f, .release = 0.1f, .vibratoHz = 5, .vibrato = 0.015f},
                   {.wave = Sine, .start = 0.5f, .length = 0.5f, .hz = 392, .gain = 0.5f, .attack = 0.05f, .release = 0.1f, .vibratoHz = 5, .vibrato = 0.015f},
                   {.wave = Sine, .start = 1.0f, .length = 0.5f, .hz = 349.23f, .gain = 0.5f, .attack = 0.05f, .release = 0.1f, .vibratoHz = 5, .vibrato = 0.015f},
                   {.wave = Sine, .start = 1.5f, .length = 0.9f, .hz = 329.63f, .gain = 0.5f, .attack = 0.05f, .release = 0.4f, .vibratoHz = 5, .vibrato = 0.015f}}},
        {"nun", {{.wave = Saw, .length = 2, .hz = 147, .gain = 0.3f, .attack = 0.3f, .release = 0.5f, .vibratoHz = 4.5f, .vibrato = 0.01f},
                 {.wave = Saw, .length = 2, .hz = 220, .gain = 0.2f, .attack = 0.3f, .release = 0.5f, .vibratoHz = 4, .vibrato = 0.01f},
                 {.wave = Noise, .length = 2, .hz = 2500, .gain = 0.2f, .attack = 0.3f, .release = 0.5f, .tremoloHz = 3, .tremolo = 0.8f}}},
        {"growl", {{.wave = Saw, .length = 1.2f, .hz = 70, .toHz = 55, .gain = 0.6f, .attack = 0.1f, .release = 0.3f, .tremoloHz = 28, .tremolo = 0.8f},
                   {.wave = Noise, .length = 1.2f, .hz = 350, .gain = 0.6f, .attack = 0.1f, .release = 0.3f, .tremoloHz = 28, .tremolo = 0.7f},
                   {.wave = Square, .length = 1.2f, .hz = 90, .toHz = 60, .gain = 0.15f, .attack = 0.1f, .release = 0.3f}}},
    };
    return recipes;
}

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kPeak = 0.8f;

// xorshift32: tiny, and the same sequence on every platform.
class Xorshift {
public:
    explicit Xorshift(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {  // uniform in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

std::uint32_t Hash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Produces one copy of a layer sample by sample.
class Oscillator {
public:
    Oscillator(Wave wave, std::uint32_t seed) : wave_(wave), noise_(seed) {}

    float Next(double hz) {
        switch (wave_) {
            case Sine: return static_cast<float>(std::sin(kTwoPi * Advance(hz)));
            case Square: return Advance(hz) < 0.5 ? 1.0f : -1.0f;
            case Saw: return static_cast<float>(2.0 * Advance(hz) - 1.0);
            case Noise: {
                const double alpha = 1.0 - std::exp(-kTwoPi * std::min(hz, kRate / 2) / kRate);
                low_ += static_cast<float>(alpha) * (noise_.Next() - low_);
                // Narrow filters lose loudness; give it back so gains mean the same for all waves.
                return low_ * static_cast<float>(std::min(std::sqrt((2.0 - alpha) / alpha), 20.0));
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
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return now;
    }

    Wave wave_;
    Xorshift noise_;
    double phase_ = 0.0;
    float low_ = 0.0f;
    float pop_ = 0.0f;
};

float Envelope(const Layer& l, double t) {
    double g = 1.0;
    if (l.attack > 0) g *= std::min(1.0, t / l.attack);
    if (l.release > 0) g *= std::clamp((l.length - t) / l.release, 0.0, 1.0);
    if (l.decay > 0) g *= std::exp(-t / l.decay);
    if (l.tremolo > 0) g *= 1.0 - l.tremolo * (0.5 - 0.5 * std::cos(kTwoPi * l.tremoloHz * t));
    return static_cast<float>(g * l.gain);
}

std::size_t Frames(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

double End(const Layer& l) { return l.start + (l.repeat - 1) * l.every + l.length; }

void Mix(const Layer& layer, std::uint32_t seed, std::vector<float>& out) {
    const double angle = (std::clamp(layer.pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const float left = static_cast<float>(std::cos(angle));
    const float right = static_cast<float>(std::sin(angle));
    const std::size_t frames = Frames(layer.length);
    const double glide = layer.toHz > 0 ? std::pow(layer.toHz / layer.hz, 1.0 / static_cast<double>(frames)) : 1.0;
    for (int copy = 0; copy < layer.repeat; ++copy) {
        Oscillator osc(layer.wave, seed + static_cast<std::uint32_t>(copy) * 7919u);
        const std::size_t first = Frames(layer.start + copy * layer.every);
        double hz = layer.hz;
        for (std::size_t i = 0; i < frames && 2 * (first + i) + 1 < out.size(); ++i, hz *= glide) {
            const double t = static_cast<double>(i) / kRate;
            const double wobble = layer.vibrato > 0 ? 1.0 + layer.vibrato * std::sin(kTwoPi * layer.vibratoHz * t) : 1.0;
            const float v = osc.Next(hz * wobble) * Envelope(layer, t);
            out[2 * (first + i)] += v * left;
            out[2 * (first + i) + 1] += v * right;
        }
    }
}

const Recipe* Find(std::string_view name) {
    const auto& recipes = Recipes();
    const auto recipe = std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == name; });
    return recipe == recipes.end() ? nullptr : &*recipe;
}

std::size_t Frames(const Recipe& recipe) {
    double end = 0.0;
    for (const Layer& l : recipe.layers) end = std::max(end, End(l));
    return Frames(end);
}

}  // namespace

std::optional<int> SynthClips::Frames(std::string_view name) {
    const Recipe* recipe = Find(name);
    if (!recipe) return std::nullopt;
    return static_cast<int>(engine::Frames(*recipe));
}

std::optional<std::vector<float>> SynthClips::Generate(std::string_view name) {
    const Recipe* recipe = Find(name);
    if (!recipe) return std::nullopt;
    std::vector<float> out(engine::Frames(*recipe) * AudioClip::kChannels, 0.0f);
    std::uint32_t seed = Hash(name);
    for (const Layer& l : recipe->layers) Mix(l, seed++, out);

    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    if (peak > 0.0f) {
        for (float& v : out) v *= kPeak / peak;
    }
    return out;
}

std::vector<std::string_view> SynthClips::Names() {
    std::vector<std::string_view> names;
    for (const Recipe& r : Recipes()) names.push_back(r.name);
    return names;
}

}  // namespace engine
