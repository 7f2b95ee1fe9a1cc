#pragma once
// What a clip sounds like on a phone's speaker, in numbers: its peak, its loudness and how much of its
// energy lies where such a speaker plays (above 200 Hz, and between 200 Hz and 4 kHz). Used to make
// every built-in sound equally loud and to check the mix.
#include <span>

namespace engine {

class ClipMeter {
public:
    struct Levels {
        double peakDb = -200.0;      // the largest sample, dB full scale
        double loudnessDb = -200.0;  // mean power of the loud parts (below), dB full scale
        double above200 = 0.0;       // share of the energy above 200 Hz, 0..1
        double speakerBand = 0.0;    // share of the energy between 200 Hz and 4 kHz, 0..1
    };

    // Loudness is the mean power of the 50 ms blocks within 12 dB of the loudest one, so a clip's
    // silences and tails do not count against it, and a short click and a long drone that sound as
    // loud measure the same. `stereo` is interleaved at the clip rate.
    static double Loudness(std::span<const float> stereo);
    static Levels Measure(std::span<const float> stereo);
};

}  // namespace engine
