#pragma once
// Built-in generated sounds, loaded as "synth:<name>": every clip slot can sound before
// recorded clips exist, and tests need no sound files. The same name always gives the same
// samples.
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class SynthClips {
public:
    // Interleaved stereo at the clip rate, or nullopt for a name that is not built in.
    static std::optional<std::vector<float>> Generate(std::string_view name);
    // The length Generate gives, in frames, without making a sample: what a run that renders no
    // sound needs.
    static std::optional<int> Frames(std::string_view name);
    static std::vector<std::string_view> Names();
};

}  // namespace engine
