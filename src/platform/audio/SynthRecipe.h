#pragma once
// How a built-in sound is made: layers of oscillators and filtered noise, each with its own pitch,
// envelope, wobbles and place in the stereo field, summed, then voiced for a phone's speaker and
// brought to one loudness (SynthClips). The recipes themselves are in SynthRecipes.cpp.
#include <string_view>
#include <vector>

namespace engine {

enum class SynthWave { Sine, Square, Saw, Noise, Crackle };

// One strand of a generated sound. The pitch glides exponentially from `hz` to `toHz`; for noise
// the pitch is the cutoff of a gentle low-pass, for crackle the pops per second.
struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    float start = 0.0f;   // seconds
    float length = 0.1f;  // seconds
    float hz = 440.0f;
    float toHz = 0.0f;  // 0: steady pitch
    float gain = 1.0f;
    float attack = 0.005f;  // linear fade-in, seconds
    float release = 0.01f;  // linear fade-out, seconds
    float decay = 0.0f;     // exponential decay time, seconds (0: none)
    float vibratoHz = 0.0f;
    float vibrato = 0.0f;  // pitch wobble, fraction of the pitch
    float tremoloHz = 0.0f;
    float tremolo = 0.0f;  // loudness wobble, 0..1
    float pan = 0.0f;      // -1 left .. 1 right
    int repeat = 1;        // copies, `every` seconds apart
    float every = 0.0f;
    float lowCut = 0.0f;   // a resonant high-pass, Hz (0: none)
    float highCut = 0.0f;  // a resonant low-pass, Hz (0: none)
    float q = 0.707f;      // both filters' resonance
};

struct SynthRecipe {
    std::string_view name;
    // Seconds of a seamless loop (0: a one-shot): whatever sounds past the end wraps to the start, and
    // layers that span the whole loop must complete whole cycles of their pitch and wobbles.
    float loop = 0.0f;
    std::vector<SynthLayer> layers;
};

const std::vector<SynthRecipe>& SynthRecipes();

}  // namespace engine
