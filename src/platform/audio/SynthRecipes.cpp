/*
 * Builds the table of layer lists from which the generator renders each built-in sound. Helpers
 * such as Pad, Tine, Bell and Pant append layers to a list, builder functions return a whole
 * sound's list, and SynthRecipes gathers them with the shorter sounds written in place. Nothing is
 * rendered here: the generator mixes a recipe's layers in order, filters the sum and levels it, so
 * gains weigh layers only against each other. Each layer's noise seed comes from the recipe's name
 * and the layer's position, so renaming a recipe or inserting a layer ahead of a noise layer
 * changes the samples.
 */
#include <array>

#include "platform/audio/SynthRecipe.h"

namespace engine {
namespace {

using enum SynthWave;
using Layers = std::vector<SynthLayer>;

// A held note of a pad: two saws a little apart, darkened, swelling in and out.
void Pad(Layers& v, float start, float length, float hz, float gain, float pan) {
    // One saw goes to each side of `pan`. The right one is 0.4% sharp, so at 220 Hz the pair sits
    // 0.88 Hz apart and beats about once a second. Different vibrato rates keep that gap drifting.
    for (const float side : {-1.0f, 1.0f}) {
        // The note is at full level from 1.3 s until 1.7 s before its end, so `length` should stay
        // above 3 s. With 4.8 s it holds from 1.3 s to 3.1 s.
        v.push_back({.wave = Saw, .start = start, .length = length, .hz = hz * (side < 0 ? 1.0f : 1.004f), .gain = gain,
                     .attack = 1.3f, .release = 1.7f, .vibratoHz = side < 0 ? 0.3f : 0.23f, .vibrato = 0.002f,
                     .pan = pan + 0.3f * side, .highCut = 1500, .q = 0.9f});
    }
}

// A music-box note: a struck tine's bright, slightly wrong partials, dying away.
void Tine(Layers& v, float start, float hz, float gain, float pan) {
    // The fundamental sets how long the note lasts, 2.4 s in all. By the time its release begins
    // at 2.1 s the 0.8 s decay has already brought it down to about 7%, so the cut-off is gentle.
    v.push_back({.wave = Sine, .start = start, .length = 2.4f, .hz = hz, .gain = gain, .attack = 0.002f, .release = 0.3f, .decay = 0.8f, .pan = pan});
    // The octave starts at 0.3 of the fundamental's gain and falls more than twice as fast, so the
    // note mellows as it rings.
    v.push_back({.wave = Sine, .start = start, .length = 1.6f, .hz = hz * 2.0f, .gain = gain * 0.3f, .attack = 0.002f, .release = 0.3f, .decay = 0.35f, .pan = pan});
    // 5.43 is not a whole multiple, which gives the strike its metallic edge. With a decay of 0.1
    // s it is heard only at the attack; a longer decay would turn it into a second, out-of-tune
    // note.
    v.push_back({.wave = Sine, .start = start, .length = 0.8f, .hz = hz * 5.43f, .gain = gain * 0.12f, .attack = 0.001f, .release = 0.2f, .decay = 0.1f, .pan = pan});
}

// A bell tolling far off: a church bell's inharmonic partials, the low ones ringing longest.
void Bell(Layers& v, float start, float hz, float gain, float pan) {
    // Each row is a ratio to `hz`, a level relative to `gain`, and a decay time in seconds. A bell
    // at 392 Hz therefore sounds 392, 466.48, 588, 784 and 1042.72 Hz.
    constexpr std::array<std::array<float, 3>, 5> kPartials = {{
        {1.0f, 1.0f, 2.6f}, {1.19f, 0.6f, 2.0f}, {1.5f, 0.45f, 1.6f}, {2.0f, 0.5f, 1.2f}, {2.66f, 0.3f, 0.8f}}};
    // The rows' order also fixes the layers' order, and with it the seed of the strike noise that
    // follows them.
    for (const auto& [ratio, level, decay] : kPartials) {
        // Three decay times bring a partial down to about 5%, and the 0.5 s release takes the rest
        // to zero. The lowest partial, with its 2.6 s decay, lasts 7.8 s, which is the length of
        // the whole toll.
        v.push_back({.wave = Sine, .start = start, .length = 3.0f * decay, .hz = hz * ratio, .gain = gain * level,
                     .attack = 0.003f, .release = 0.5f, .decay = decay, .pan = pan});
    }
    // The clapper's strike: a 60 ms burst whose brightness is fixed, not scaled from `hz`, so
    // bells of different pitch share the same knock. No release is given, so the struct's default
    // of 0.01 s closes it.
    v.push_back({.wave = Noise, .start = start, .length = 0.06f, .hz = 3000, .gain = gain * 0.4f, .attack = 0.001f,
                 .decay = 0.02f, .pan = pan, .lowCut = 600});
}

// The menu's theme: a 16 s loop in A minor, four slow chords under a worn music box, with wind.
Layers Music() {
    // Layers meant to sound on through the seam set attack and release to 0, because the struct's
    // defaults of 0.005 s and 0.01 s would dip the sound once a round. The others start and end at
    // silence, so their pitch need not fit the 16 s.
    Layers v;
    // The first column is the bass note, played by a single saw; the other three are the pad's
    // voices, placed from left to right in the loop below.
    constexpr std::array<std::array<float, 4>, 4> kChords = {{
        {110.0f, 220.0f, 261.625f, 329.625f},   // A minor
        {87.3125f, 220.0f, 261.625f, 349.25f},  // F over A
        {73.4375f, 174.625f, 220.0f, 293.625f}, // D minor
        {82.4375f, 207.625f, 246.9375f, 349.25f}}};  // E with a flat ninth: it will not resolve
    // Four chords at 4 s each fill the 16 s loop given for this recipe in the table. Changing the
    // count or the spacing means changing that length too.
    for (int c = 0; c < 4; ++c) {
        // Starts fall at 0, 4, 8 and 12 s. The last chord runs past 16 s, and the mixer wraps its
        // tail under the first chord, so the change at the seam sounds like the other three.
        const float at = 4.0f * static_cast<float>(c);
        // The bass overlaps the next one by 0.6 s. When the new note starts, the old one is at 0.6
        // / 1.4, about 43%, and it reaches zero as the new one gets to 75%. These notes lie at 73
        // to 110 Hz, under the 180 Hz voicing filter, so a saw is used: its overtones carry the
        // pitch where a sine would nearly vanish.
        v.push_back({.wave = Saw, .start = at, .length = 4.6f, .hz = kChords[c][0], .gain = 0.16f, .attack = 0.8f,
                     .release = 1.4f, .highCut = 700, .q = 1.1f});
        // The pan runs -0.35, 0, 0.35 for the three voices. Pad adds 0.3 to either side, so the
        // outermost saws reach 0.65 and stay inside the -1 to 1 that the mixer clamps to.
        for (int n = 1; n < 4; ++n) Pad(v, at, 4.8f, kChords[c][n], 0.05f, 0.35f * static_cast<float>(n - 2));
    }
    // Each entry is a start in seconds and a pitch in Hz. A tine rings 2.4 s, so the last one, at
    // 13.5 s, is over at 15.9 s, just before the loop turns.
    constexpr std::array<std::array<float, 2>, 11> kTune = {{
        {0.5f, 659.25f}, {1.5f, 523.25f}, {2.5f, 440.0f}, {3.5f, 493.88f}, {4.5f, 523.25f}, {5.5f, 440.0f},
        {8.5f, 587.33f}, {9.5f, 698.46f}, {10.5f, 440.0f}, {12.5f, 493.88f}, {13.5f, 415.3f}}};
    // The index chooses both the detuning and the side. Entries 2, 5 and 8 are flattened, and all
    // three are the 440 Hz note, which becomes 436.48 Hz, so the tune agrees with itself about
    // that note. Inserting or moving an entry would shift the flatness onto others and swap the
    // sides of those after it.
    for (std::size_t i = 0; i < kTune.size(); ++i) {
        // Every third tine is worn a little flat.
        Tine(v, kTune[i][0], kTune[i][1] * (i % 3 == 2 ? 0.992f : 1.0f), 0.11f, i % 2 ? 0.25f : -0.25f);
    }
    // The wind spans the whole loop, and its 0.125 Hz tremolo makes exactly two cycles in 16 s, so
    // its swell meets itself at the seam. A tremolo starts at full level; a depth of 0.75 takes it
    // down to a quarter and back.
    v.push_back({.wave = Noise, .length = 16, .hz = 1600, .gain = 0.1f, .attack = 0, .release = 0, .tremoloHz = 0.125f,
                 .tremolo = 0.75f, .lowCut = 350});
    // A thin whine that rises under the last chord.
    v.push_back({.wave = Sine, .start = 11, .length = 5, .hz = 1864.66f, .gain = 0.025f, .attack = 3.0f, .release = 1.5f,
                 .vibratoHz = 5, .vibrato = 0.003f, .pan = 0.5f});
    return v;
}

// The hospital: a failing strip light's buzz, the air ducts, a far pipe that groans, someone knocking.
Layers DroneWard() {
    // The 16 s layers run through the seam, so their rates must give whole numbers over 16 s: 100
    // Hz makes 1600 cycles, the 0.5 Hz tremolo 8, and 0.0625 Hz just one, the slowest wobble that
    // fits. They must not glide either, or the end pitch would not meet the start. The groan, from
    // 5 to 11 s, and the two knocks, at 13 and 13.35 s, fade to silence inside the loop and are
    // free of this.
    return {
        {.wave = Square, .length = 16, .hz = 100, .gain = 0.07f, .attack = 0, .release = 0, .tremoloHz = 0.5f, .tremolo = 0.3f, .highCut = 1800},
        {.wave = Sine, .length = 16, .hz = 300, .gain = 0.05f, .attack = 0, .release = 0, .tremoloHz = 0.25f, .tremolo = 0.6f, .pan = -0.3f},
        {.wave = Noise, .length = 16, .hz = 900, .gain = 0.3f, .attack = 0, .release = 0, .tremoloHz = 0.0625f, .tremolo = 0.4f, .lowCut = 250},
        {.wave = Saw, .start = 5, .length = 6, .hz = 233.08f, .toHz = 207.65f, .gain = 0.12f, .attack = 2.5f, .release = 3, .vibratoHz = 0.5f, .vibrato = 0.01f, .pan = -0.5f, .lowCut = 300, .highCut = 1200, .q = 3},
        {.wave = Noise, .start = 13, .length = 0.08f, .hz = 2000, .gain = 0.5f, .attack = 0.001f, .decay = 0.03f, .pan = 0.6f, .repeat = 2, .every = 0.35f, .lowCut = 400, .highCut = 900, .q = 4},
        {.wave = Sine, .length = 16, .hz = 3000, .gain = 0.01f, .attack = 0, .release = 0, .tremoloHz = 0.125f, .tremolo = 0.9f, .pan = 0.4f},
    };
}

// The convent: voices holding a chord somewhere below, wind through stone, a bell, water dripping.
Layers DroneConvent() {
    // The held pitches are rounded to sixteenths of a hertz so that they close over 16 s: 146.8125
    // Hz makes 2349 cycles and 293.6875 Hz makes 4699. The vibratos do too, with 4, 3 and 5
    // cycles; over whole cycles the pitch wobble averages out, so the saws' phase also comes back
    // to where it began. The differing tremolo rates let the voices swell at different times. Each
    // drip falls an octave in 60 ms.
    Layers v = {
        {.wave = Saw, .length = 16, .hz = 146.8125f, .gain = 0.12f, .attack = 0, .release = 0, .vibratoHz = 0.25f, .vibrato = 0.003f, .tremoloHz = 0.125f, .tremolo = 0.5f, .pan = -0.4f, .lowCut = 250, .highCut = 900, .q = 2.5f},
        {.wave = Saw, .length = 16, .hz = 220, .gain = 0.1f, .attack = 0, .release = 0, .vibratoHz = 0.1875f, .vibrato = 0.003f, .tremoloHz = 0.0625f, .tremolo = 0.6f, .pan = 0.4f, .lowCut = 250, .highCut = 900, .q = 2.5f},
        {.wave = Saw, .length = 16, .hz = 293.6875f, .gain = 0.07f, .attack = 0, .release = 0, .vibratoHz = 0.3125f, .vibrato = 0.004f, .tremoloHz = 0.1875f, .tremolo = 0.7f, .lowCut = 300, .highCut = 1100, .q = 2.5f},
        {.wave = Noise, .length = 16, .hz = 2500, .gain = 0.2f, .attack = 0, .release = 0, .tremoloHz = 0.1875f, .tremolo = 0.85f, .lowCut = 500},
        {.wave = Sine, .start = 9.3f, .length = 0.06f, .hz = 1800, .toHz = 900, .gain = 0.2f, .attack = 0.001f, .decay = 0.02f, .pan = 0.7f},
        {.wave = Sine, .start = 12.1f, .length = 0.06f, .hz = 1600, .toHz = 800, .gain = 0.16f, .attack = 0.001f, .decay = 0.02f, .pan = -0.4f},
    };
    // The toll starts at 3 s and its longest partial ends at 10.8 s, so it dies away within the
    // loop and nothing of it wraps. Appending it after the list leaves the seeds of the wind and
    // voices untouched.
    Bell(v, 3.0f, 392.0f, 0.14f, 0.3f);
    return v;
}

// One footfall on a surface: the heel's knock (a band of noise around `knockHz`), the body of the
// floor (a short resonant tone), and the scuff of the sole. A run lands harder and scuffs more.
Layers Footfall(float knockHz, float bodyHz, float bodyDecay, float scuff, bool run) {
    // This scales the knock and the body but not the scuff. Since the finished clips are all
    // brought to one loudness, a run does not come out louder by it; what survives is the balance
    // between the layers.
    const float hard = run ? 1.0f : 0.7f;
    // The knock's filters follow `knockHz`: at 1800 the noise is softened from 3600 Hz and kept
    // between 900 and 2880 Hz. The body drops from 15% above `bodyHz` to it, as from 368 to 320
    // Hz. For the hard floor the scuff-to-knock ratio is 0.25 / 0.63, about 0.40, at a walk and
    // 0.39 / 0.9, about 0.43, at a run. The body's 0.2 s is the longest layer, so it sets the
    // clip's length for both gaits.
    Layers v = {
        {.wave = Noise, .length = 0.12f, .hz = knockHz * 2, .gain = 0.9f * hard, .attack = 0.001f, .decay = run ? 0.022f : 0.03f, .lowCut = knockHz * 0.5f, .highCut = knockHz * 1.6f, .q = 1.2f},
        {.wave = Sine, .length = 0.2f, .hz = bodyHz * 1.15f, .toHz = bodyHz, .gain = 0.5f * hard, .attack = 0.001f, .decay = bodyDecay},
        {.wave = Noise, .start = run ? 0.02f : 0.035f, .length = run ? 0.16f : 0.12f, .hz = 3000, .gain = scuff * (run ? 1.3f : 1.0f), .attack = 0.015f, .release = 0.05f, .decay = 0.05f, .lowCut = 1200},
    };
    return v;
}

// A figure's breath at a walk, in and out over 3.3 s, under its footfalls every 0.55 s.
Layers FigureWalk() {
    // Six steps at 0.55 s make exactly the 3.3 s loop, so the first step of the next round lands
    // on the beat; change one of these numbers and the others must follow. The breath goes in
    // until 1.3 s and out from 1.5 to 3.1 s, leaving a short rest at each turn. Every repeat of a
    // noise layer gets its own seed, so the six steps share a shape but not their samples.
    Layers v = {
        {.wave = Noise, .length = 1.3f, .hz = 1800, .toHz = 1100, .gain = 0.45f, .attack = 0.5f, .release = 0.7f, .lowCut = 350, .highCut = 2400, .q = 1.2f},
        {.wave = Noise, .start = 1.5f, .length = 1.6f, .hz = 1200, .toHz = 700, .gain = 0.4f, .attack = 0.3f, .release = 1.1f, .lowCut = 300, .highCut = 1600, .q = 1.2f},
        {.wave = Noise, .length = 0.09f, .hz = 1400, .gain = 0.8f, .attack = 0.002f, .decay = 0.03f, .repeat = 6, .every = 0.55f, .lowCut = 200, .highCut = 900, .q = 1.4f},
        {.wave = Sine, .length = 0.08f, .hz = 250, .toHz = 210, .gain = 0.45f, .attack = 0.002f, .decay = 0.03f, .repeat = 6, .every = 0.55f},
        {.wave = Noise, .start = 0.04f, .length = 0.12f, .hz = 3000, .gain = 0.2f, .attack = 0.01f, .decay = 0.05f, .repeat = 6, .every = 0.55f, .lowCut = 800},
    };
    return v;
}

// A figure hurrying to a sound it heard: quicker breath over footfalls every 0.42 s.
Layers FigureHurry() {
    // Four steps at 0.42 s fill the 1.68 s loop. The breath in ends at 0.7 s and the breath out
    // runs from 0.8 to 1.6 s, so one full breath fits in a round and the seam falls in the pause
    // after it.
    Layers v = {
        {.wave = Noise, .length = 0.7f, .hz = 2000, .toHz = 1300, .gain = 0.55f, .attack = 0.25f, .release = 0.35f, .lowCut = 400, .highCut = 2600, .q = 1.3f},
        {.wave = Noise, .start = 0.8f, .length = 0.8f, .hz = 1400, .toHz = 800, .gain = 0.5f, .attack = 0.15f, .release = 0.5f, .lowCut = 300, .highCut = 1800, .q = 1.3f},
        {.wave = Noise, .length = 0.09f, .hz = 1400, .gain = 0.9f, .attack = 0.002f, .decay = 0.028f, .repeat = 4, .every = 0.42f, .lowCut = 200, .highCut = 900, .q = 1.4f},
        {.wave = Sine, .length = 0.08f, .hz = 250, .toHz = 210, .gain = 0.5f, .attack = 0.002f, .decay = 0.03f, .repeat = 4, .every = 0.42f},
    };
    return v;
}

// The moment a figure sees the player: a stab of clustered strings over a hollow boom.
Layers StingerChase() {
    Layers v;
    for (const float hz : {440.0f, 466.16f, 659.25f, 698.46f}) {
        // The four notes form two pairs, each about a semitone apart: 440 with 466.16 on the left,
        // 659.25 with 698.46 on the right. The 600 Hz test only tells the pairs apart, so a new
        // note takes its side from its pitch. At 1.8 s these are the longest layers and set the
        // length of the clip.
        v.push_back({.wave = Saw, .length = 1.8f, .hz = hz, .gain = 0.18f, .attack = 0.004f, .release = 0.6f, .decay = 0.5f, .vibratoHz = 6.5f, .vibrato = 0.006f, .pan = hz > 600 ? 0.4f : -0.4f, .highCut = 3500, .q = 0.9f});
    }
    // The boom glides from 73.4 to 55 Hz, below the 180 Hz voicing filter, so what is heard is
    // mostly the saw's overtones between there and the 600 Hz cut.
    v.push_back({.wave = Saw, .length = 1.2f, .hz = 73.4f, .toHz = 55, .gain = 0.6f, .attack = 0.003f, .release = 0.4f, .decay = 0.35f, .highCut = 600, .q = 1.4f});
    // A short burst of bright noise gives the chord its bite; with a 0.06 s decay it is gone
    // before the strings have faded much.
    v.push_back({.wave = Noise, .length = 0.25f, .hz = 5000, .gain = 0.5f, .attack = 0.001f, .decay = 0.06f, .lowCut = 700});
    return v;
}

// A figure running the player down: ragged panting with a rasp in the throat over fast, heavy feet.
Layers FigureRun() {
    // All five layers repeat four times at 0.4 s, which fills the 1.6 s loop and locks the breath
    // to the feet. In each round the breath goes in for 0.16 s, the foot lands at 0.05 s, and the
    // breath goes out from 0.18 to 0.38 s. The saw copies the out-breath's start, length and
    // fades, so the rasp stays inside it; the 32 Hz tremolo chops it into about six pulses a
    // breath.
    Layers v = {
        {.wave = Noise, .length = 0.16f, .hz = 2600, .toHz = 1800, .gain = 0.8f, .attack = 0.03f, .release = 0.08f, .repeat = 4, .every = 0.4f, .lowCut = 500, .highCut = 3200, .q = 1.5f},
        {.wave = Noise, .start = 0.18f, .length = 0.2f, .hz = 1800, .toHz = 1000, .gain = 0.7f, .attack = 0.02f, .release = 0.12f, .repeat = 4, .every = 0.4f, .lowCut = 400, .highCut = 2200, .q = 1.5f},
        {.wave = Saw, .start = 0.18f, .length = 0.2f, .hz = 118, .toHz = 104, .gain = 0.3f, .attack = 0.02f, .release = 0.12f, .tremoloHz = 32, .tremolo = 0.8f, .repeat = 4, .every = 0.4f, .lowCut = 300, .highCut = 1500, .q = 2},
        {.wave = Noise, .start = 0.05f, .length = 0.09f, .hz = 1300, .gain = 1.0f, .attack = 0.001f, .decay = 0.025f, .repeat = 4, .every = 0.4f, .lowCut = 200, .highCut = 800, .q = 1.4f},
        {.wave = Sine, .start = 0.05f, .length = 0.08f, .hz = 240, .toHz = 200, .gain = 0.6f, .attack = 0.001f, .decay = 0.03f, .repeat = 4, .every = 0.4f},
    };
    return v;
}

// The catch: a shriek that cracks, two throats a little apart, with breath torn through it.
Layers Shriek() {
    Layers v;
    for (const float detune : {1.0f, 1.013f}) {
        // The detuning multiplies both ends of the glide, so the two throats keep the same
        // interval all the way: 620 and 628 Hz at the start, 1500 and 1519.5 Hz at the top.
        v.push_back({.wave = Saw, .length = 0.35f, .hz = 620 * detune, .toHz = 1500 * detune, .gain = 0.4f, .attack = 0.02f, .release = 0.05f, .vibratoHz = 11, .vibrato = 0.05f, .pan = detune > 1 ? 0.3f : -0.3f, .lowCut = 500, .highCut = 3800, .q = 1.4f});
        // The fall begins at 0.3 s, while the rise is still in its last 50 ms, and starts at the
        // pitch the rise ends on. The overlap hides the change of layer; starting it at 0.35 s
        // would leave a dip at the top of the shriek.
        v.push_back({.wave = Saw, .start = 0.3f, .length = 1.1f, .hz = 1500 * detune, .toHz = 780 * detune, .gain = 0.4f, .attack = 0.03f, .release = 0.5f, .vibratoHz = 13, .vibrato = 0.07f, .tremoloHz = 17, .tremolo = 0.4f, .pan = detune > 1 ? 0.3f : -0.3f, .lowCut = 500, .highCut = 3800, .q = 1.4f});
    }
    // The breath runs 1.4 s with a 0.5 s release, the same end and fade as the falling saws, so
    // all of it stops together.
    v.push_back({.wave = Noise, .length = 1.4f, .hz = 4000, .gain = 0.35f, .attack = 0.02f, .release = 0.5f, .lowCut = 900});
    return v;
}

// The hound: running, four pads to a stride, its breath hard behind them.
Layers PawsRun() {
    // Two strides of 0.4 s fill the 0.8 s loop. The pads land at 0, 70, 160 and 210 ms, in two
    // uneven pairs, and each has its own cutoff so that they do not sound like one foot. The
    // breath takes the gap that is left, from 250 to 390 ms, and ends just before the next stride.
    Layers v = {
        {.wave = Noise, .length = 0.05f, .hz = 2400, .gain = 0.8f, .attack = 0.001f, .decay = 0.014f, .repeat = 2, .every = 0.4f, .lowCut = 300},
        {.wave = Noise, .start = 0.07f, .length = 0.05f, .hz = 2000, .gain = 0.7f, .attack = 0.001f, .decay = 0.014f, .repeat = 2, .every = 0.4f, .lowCut = 300},
        {.wave = Noise, .start = 0.16f, .length = 0.05f, .hz = 2200, .gain = 0.8f, .attack = 0.001f, .decay = 0.014f, .repeat = 2, .every = 0.4f, .lowCut = 300},
        {.wave = Noise, .start = 0.21f, .length = 0.05f, .hz = 1800, .gain = 0.7f, .attack = 0.001f, .decay = 0.014f, .repeat = 2, .every = 0.4f, .lowCut = 300},
        {.wave = Noise, .start = 0.25f, .length = 0.14f, .hz = 1600, .gain = 0.6f, .attack = 0.02f, .release = 0.08f, .repeat = 2, .every = 0.4f, .lowCut = 350, .highCut = 2200, .q = 1.5f},
    };
    return v;
}

// One of the player's own breaths when winded, close to the ear: a thin, quick draw in, then a
// harder push out whose formant falls, with the throat just voiced on it.
void Pant(Layers& v, float at, float gain) {
    // `at` moves all three layers and `gain` scales all three, so a softer pant keeps the same
    // balance. From the start of this breath to the end of the next one a pant takes 0.53 s.
    v.push_back({.wave = Noise, .start = at, .length = 0.2f, .hz = 3000, .toHz = 2200, .gain = 0.5f * gain, .attack = 0.07f, .release = 0.08f, .lowCut = 700, .highCut = 3200, .q = 1.3f});
    // The falling formant comes from the noise's own cutoff gliding from 1700 to 950 Hz; the two
    // resonant filters stay where they are, since a layer's filters are fixed for its whole life.
    v.push_back({.wave = Noise, .start = at + 0.23f, .length = 0.3f, .hz = 1700, .toHz = 950, .gain = gain, .attack = 0.02f, .release = 0.17f, .lowCut = 380, .highCut = 2100, .q = 1.7f});
    // The voice starts 10 ms after the push out and ends 70 ms before it, so it is covered by
    // breath at both ends. At 0.12 of the gain it colours the noise without being heard as a note.
    v.push_back({.wave = Saw, .start = at + 0.24f, .length = 0.22f, .hz = 205, .toHz = 170, .gain = 0.12f * gain, .attack = 0.03f, .release = 0.12f, .tremoloHz = 29, .tremolo = 0.5f, .lowCut = 320, .highCut = 1300, .q = 2});
}

// The player out of breath: five pants in 3.1 s, a little uneven in time and force, so the loop is
// not heard to repeat.
Layers PlayerPant() {
    Layers v;
    // Each entry is a start in seconds and a gain. The gaps are 0.6, 0.64, 0.59 and 0.64 s, then
    // 0.63 s across the seam of the 3.1 s loop. Even the shortest is longer than a pant's 0.53 s,
    // so no two overlap; a tighter spacing would run one breath into the next.
    constexpr std::array<std::array<float, 2>, 5> kPants = {{{0.0f, 1.0f}, {0.6f, 0.85f}, {1.24f, 0.95f}, {1.83f, 0.8f}, {2.47f, 0.9f}}};
    for (const auto& [at, gain] : kPants) Pant(v, at, gain);
    return v;
}

}  // namespace

const std::vector<SynthRecipe>& SynthRecipes() {
    // Never destroyed: the clip loader's thread may still be reading it while the process exits.
    static const auto& recipes = *new std::vector<SynthRecipe>{
        {"music", 16, Music()},
        {"drone_ward", 16, DroneWard()},
        {"drone_convent", 16, DroneConvent()},
        // Figure loops, played through SpatialSound.
        {"breath", 3.4f, {{.wave = Noise, .length = 1.4f, .hz = 1800, .toHz = 1100, .gain = 0.6f, .attack = 0.5f, .release = 0.8f, .lowCut = 350, .highCut = 2400, .q = 1.2f},
                          {.wave = Noise, .start = 1.6f, .length = 1.6f, .hz = 1200, .toHz = 700, .gain = 0.5f, .attack = 0.3f, .release = 1.1f, .lowCut = 300, .highCut = 1600, .q = 1.2f}}},
        {"paws", 1.2f, {{.wave = Noise, .length = 0.05f, .hz = 2400, .gain = 0.7f, .attack = 0.001f, .decay = 0.015f, .repeat = 4, .every = 0.3f, .lowCut = 300},
                        {.wave = Noise, .start = 0.15f, .length = 0.05f, .hz = 1800, .gain = 0.6f, .attack = 0.001f, .decay = 0.015f, .repeat = 4, .every = 0.3f, .lowCut = 300},
                        {.wave = Noise, .length = 1.2f, .hz = 900, .gain = 0.25f, .attack = 0.2f, .release = 0.3f, .tremoloHz = 2.5f, .tremolo = 0.8f, .lowCut = 250}}},
        {"figure_walk", 3.3f, FigureWalk()},
        {"figure_hurry", 1.68f, FigureHurry()},
        {"figure_run", 1.6f, FigureRun()},
        {"stinger_chase", 0, StingerChase()},
        {"shriek", 0, Shriek()},
        {"paws_run", 0.8f, PawsRun()},
        {"player_pant", 3.1f, PlayerPant()},
        {"hound_breath", 2.4f, {{.wave = Noise, .length = 2.4f, .hz = 900, .gain = 0.4f, .attack = 0, .release = 0, .tremoloHz = 1.25f, .tremolo = 0.8f, .lowCut = 220, .highCut = 1100, .q = 1.2f},
                                {.wave = Saw, .length = 2.4f, .hz = 92.5f, .gain = 0.25f, .attack = 0, .release = 0, .tremoloHz = 25, .tremolo = 0.85f, .lowCut = 250, .highCut = 700, .q = 1.5f}}},
        // The player's footfalls, one a step, by what the floor is made of and whether they run.
        {"step_hard", 0, Footfall(1800, 320, 0.02f, 0.25f, false)},
        {"step_hard_run", 0, Footfall(1800, 320, 0.02f, 0.3f, true)},
        {"step_stone", 0, Footfall(1100, 240, 0.03f, 0.45f, false)},
        {"step_stone_run", 0, Footfall(1100, 240, 0.03f, 0.5f, true)},
        {"step_wood", 0, Footfall(700, 380, 0.07f, 0.15f, false)},
        {"step_wood_run", 0, Footfall(700, 380, 0.07f, 0.2f, true)},
        {"step_soft", 0, Footfall(500, 260, 0.015f, 0.6f, false)},
        {"step_soft_run", 0, Footfall(500, 260, 0.015f, 0.7f, true)},
        {"click", 0, {{.wave = Square, .length = 0.03f, .hz = 1800, .toHz = 900, .gain = 0.5f, .attack = 0.001f, .release = 0.005f, .decay = 0.01f},
                      {.wave = Noise, .length = 0.015f, .hz = 8000, .gain = 0.3f, .attack = 0.0005f, .decay = 0.005f}}},
        {"button", 0, {{.wave = Sine, .length = 0.09f, .hz = 660, .gain = 0.6f, .attack = 0.002f, .decay = 0.03f},
                       {.wave = Sine, .length = 0.09f, .hz = 990, .gain = 0.3f, .attack = 0.002f, .decay = 0.02f}}},
        {"bats", 0, {{.wave = Sine, .length = 0.03f, .hz = 4500, .toHz = 2600, .gain = 0.5f, .attack = 0.002f, .pan = -0.6f, .repeat = 12, .every = 0.09f},
                     {.wave = Sine, .start = 0.045f, .length = 0.03f, .hz = 4000, .toHz = 2300, .gain = 0.5f, .attack = 0.002f, .pan = 0.6f, .repeat = 12, .every = 0.09f},
                     {.wave = Noise, .length = 1.1f, .hz = 3500, .gain = 0.4f, .attack = 0.05f, .release = 0.2f, .tremoloHz = 18, .tremolo = 0.9f, .lowCut = 900}}},
        // A slow creak of dry hinges (the stick and slip of the tremolo), then the door against its frame.
        {"door", 0, {{.wave = Saw, .length = 1.2f, .hz = 180, .toHz = 260, .gain = 0.5f, .attack = 0.05f, .release = 0.1f, .vibratoHz = 7, .vibrato = 0.08f, .tremoloHz = 23, .tremolo = 0.7f, .lowCut = 300, .highCut = 1600, .q = 4},
                     {.wave = Noise, .start = 1.1f, .length = 0.25f, .hz = 1200, .gain = 0.7f, .attack = 0.002f, .decay = 0.06f, .lowCut = 200, .highCut = 600, .q = 1.5f},
                     {.wave = Sine, .start = 1.1f, .length = 0.25f, .hz = 210, .toHz = 180, .gain = 0.5f, .attack = 0.002f, .decay = 0.06f}}},
        {"door_locked", 0, {{.wave = Square, .length = 0.06f, .hz = 240, .toHz = 180, .gain = 0.5f, .attack = 0.001f, .decay = 0.02f, .repeat = 3, .every = 0.1f, .highCut = 2500},
                            {.wave = Noise, .length = 0.05f, .hz = 2500, .gain = 0.6f, .attack = 0.001f, .decay = 0.015f, .repeat = 3, .every = 0.1f, .lowCut = 400}}},
        {"drawer", 0, {{.wave = Noise, .length = 0.5f, .hz = 1400, .toHz = 2000, .gain = 0.6f, .attack = 0.03f, .release = 0.05f, .tremoloHz = 30, .tremolo = 0.5f, .lowCut = 400},
                       {.wave = Noise, .start = 0.5f, .length = 0.15f, .hz = 900, .gain = 0.8f, .attack = 0.002f, .decay = 0.05f, .lowCut = 200, .highCut = 700, .q = 1.5f}}},
        {"pick", 0, {{.wave = Sine, .length = 0.12f, .hz = 600, .toHz = 1200, .gain = 0.6f, .attack = 0.003f, .decay = 0.06f},
                     {.wave = Noise, .length = 0.04f, .hz = 3000, .gain = 0.4f, .attack = 0.001f, .decay = 0.01f}}},
        {"throw", 0, {{.wave = Noise, .length = 0.35f, .hz = 800, .toHz = 3000, .gain = 0.8f, .attack = 0.15f, .release = 0.2f, .lowCut = 300}}},
        {"whoosh", 0, {{.wave = Noise, .length = 0.7f, .hz = 600, .toHz = 2500, .gain = 0.9f, .attack = 0.35f, .release = 0.35f, .lowCut = 250}}},
        {"keypad", 0, {{.wave = Sine, .length = 0.12f, .hz = 1209, .gain = 0.5f, .attack = 0.003f, .release = 0.02f},
                       {.wave = Sine, .length = 0.12f, .hz = 697, .gain = 0.5f, .attack = 0.003f, .release = 0.02f}}},
        {"wrong_code", 0, {{.wave = Square, .length = 0.18f, .hz = 220, .gain = 0.4f, .attack = 0.003f, .release = 0.02f, .repeat = 2, .every = 0.22f, .highCut = 3000},
                           {.wave = Square, .length = 0.18f, .hz = 233, .gain = 0.4f, .attack = 0.003f, .release = 0.02f, .repeat = 2, .every = 0.22f, .highCut = 3000}}},
        {"correct_code", 0, {{.wave = Sine, .length = 0.1f, .hz = 880, .gain = 0.5f},
                             {.wave = Sine, .start = 0.1f, .length = 0.1f, .hz = 1175, .gain = 0.5f},
                             {.wave = Sine, .start = 0.2f, .length = 0.25f, .hz = 1568, .gain = 0.5f, .decay = 0.12f}}},
        {"fire", 3, {{.wave = Noise, .length = 3, .hz = 1200, .gain = 0.5f, .attack = 0, .release = 0, .tremoloHz = 3, .tremolo = 0.3f, .lowCut = 250},
                     {.wave = Crackle, .length = 3, .hz = 25, .gain = 0.7f, .attack = 0, .release = 0}}},
        {"trap", 0, {{.wave = Square, .length = 0.8f, .hz = 180, .gain = 0.4f, .attack = 0.001f, .decay = 0.25f, .highCut = 3000},
                     {.wave = Sine, .length = 0.8f, .hz = 523, .gain = 0.5f, .attack = 0.001f, .decay = 0.3f},
                     {.wave = Sine, .length = 0.8f, .hz = 1230, .gain = 0.3f, .attack = 0.001f, .decay = 0.2f},
                     {.wave = Noise, .length = 0.08f, .hz = 4000, .gain = 0.6f, .attack = 0.0005f, .decay = 0.02f}}},
        // A figure walking, a footfall every half second: heel, then the scuff of the sole.
        {"steps", 1, {{.wave = Noise, .length = 0.09f, .hz = 1400, .gain = 0.8f, .attack = 0.002f, .decay = 0.03f, .pan = -0.2f, .repeat = 2, .every = 0.5f, .lowCut = 200, .highCut = 900, .q = 1.4f},
                      {.wave = Noise, .start = 0.04f, .length = 0.12f, .hz = 3000, .gain = 0.25f, .attack = 0.01f, .decay = 0.05f, .repeat = 2, .every = 0.5f, .lowCut = 800},
                      {.wave = Sine, .length = 0.08f, .hz = 250, .toHz = 210, .gain = 0.5f, .attack = 0.002f, .decay = 0.03f, .repeat = 2, .every = 0.5f}}},
        {"scream", 0, {{.wave = Saw, .length = 0.45f, .hz = 700, .toHz = 1300, .gain = 0.5f, .attack = 0.05f, .release = 0.05f, .vibratoHz = 6, .vibrato = 0.04f, .highCut = 4000},
                       {.wave = Saw, .start = 0.4f, .length = 0.9f, .hz = 1300, .toHz = 500, .gain = 0.5f, .attack = 0.05f, .release = 0.3f, .vibratoHz = 7, .vibrato = 0.06f, .tremoloHz = 9, .tremolo = 0.3f, .highCut = 4000},
                       {.wave = Noise, .length = 1.3f, .hz = 3000, .gain = 0.25f, .attack = 0.05f, .release = 0.3f, .lowCut = 500}}},
        // Lub-dub: a low thump heard through its overtones, as a phone plays it.
        {"heartbeat", 0, {{.wave = Saw, .length = 0.14f, .hz = 64, .toHz = 52, .gain = 1, .attack = 0.003f, .decay = 0.05f, .repeat = 4, .every = 0.9f, .highCut = 450, .q = 1.3f},
                          {.wave = Saw, .start = 0.22f, .length = 0.16f, .hz = 58, .toHz = 48, .gain = 0.8f, .attack = 0.003f, .decay = 0.06f, .repeat = 4, .every = 0.9f, .highCut = 400, .q = 1.3f}}},
        {"level_complete", 0, {{.wave = Sine, .length = 0.15f, .hz = 523.25f, .gain = 0.5f},
                               {.wave = Sine, .start = 0.15f, .length = 0.15f, .hz = 659.25f, .gain = 0.5f},
                               {.wave = Sine, .start = 0.3f, .length = 0.15f, .hz = 783.99f, .gain = 0.5f},
                               {.wave = Sine, .start = 0.45f, .length = 0.6f, .hz = 1046.5f, .gain = 0.5f, .decay = 0.3f},
                               {.wave = Square, .start = 0.45f, .length = 0.6f, .hz = 523.25f, .gain = 0.1f, .decay = 0.3f, .highCut = 3000}}},
        {"level_failed", 0, {{.wave = Saw, .length = 0.3f, .hz = 330, .gain = 0.3f, .highCut = 2500},
                             {.wave = Saw, .start = 0.3f, .length = 0.3f, .hz = 311, .gain = 0.3f, .highCut = 2500},
                             {.wave = Saw, .start = 0.6f, .length = 0.3f, .hz = 294, .gain = 0.3f, .highCut = 2500},
                             {.wave = Saw, .start = 0.9f, .length = 1, .hz = 277, .toHz = 200, .gain = 0.3f, .release = 0.4f, .vibratoHz = 5, .vibrato = 0.02f, .highCut = 2500}}},
        {"nurse", 0, {{.wave = Sine, .length = 0.5f, .hz = 440, .gain = 0.5f, .attack = 0.05f, .release = 0.1f, .vibratoHz = 5, .vibrato = 0.015f},
                      {.wave = Sine, .start = 0.5f, .length = 0.5f, .hz = 392, .gain = 0.5f, .attack = 0.05f, .release = 0.1f, .vibratoHz = 5, .vibrato = 0.015f},
                      {.wave = Sine, .start = 1.0f, .length = 0.5f, .hz = 349.23f, .gain = 0.5f, .attack = 0.05f, .release = 0.1f, .vibratoHz = 5, .vibrato = 0.015f},
                      {.wave = Sine, .start = 1.5f, .length = 0.9f, .hz = 329.63f, .gain = 0.5f, .attack = 0.05f, .release = 0.4f, .vibratoHz = 5, .vibrato = 0.015f}}},
        {"nun", 0, {{.wave = Saw, .length = 2, .hz = 147, .gain = 0.3f, .attack = 0.3f, .release = 0.5f, .vibratoHz = 4.5f, .vibrato = 0.01f, .highCut = 1800},
                    {.wave = Saw, .length = 2, .hz = 220, .gain = 0.2f, .attack = 0.3f, .release = 0.5f, .vibratoHz = 4, .vibrato = 0.01f, .highCut = 1800},
                    {.wave = Noise, .length = 2, .hz = 2500, .gain = 0.2f, .attack = 0.3f, .release = 0.5f, .tremoloHz = 3, .tremolo = 0.8f, .lowCut = 400}}},
        {"growl", 0, {{.wave = Saw, .length = 1.2f, .hz = 95, .toHz = 75, .gain = 0.6f, .attack = 0.1f, .release = 0.3f, .tremoloHz = 28, .tremolo = 0.8f, .highCut = 1500},
                      {.wave = Noise, .length = 1.2f, .hz = 700, .gain = 0.6f, .attack = 0.1f, .release = 0.3f, .tremoloHz = 28, .tremolo = 0.7f, .lowCut = 200},
                      {.wave = Square, .length = 1.2f, .hz = 120, .toHz = 90, .gain = 0.15f, .attack = 0.1f, .release = 0.3f, .highCut = 1200}}},
    };
    // The generator keeps pointers to recipes and hands out their names as views, which works
    // because the table is const and lives as long as the process.
    return recipes;
}

}  // namespace engine
