#pragma once
// Clips whose every sample is known, so a rendered buffer shows exactly which voices sound.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine::test {

// `seconds` of a constant level on both channels.
inline std::shared_ptr<const AudioClip> Level(float value, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate + 0.5);
    return std::make_shared<const AudioClip>("level", std::vector<float>(frames * AudioClip::kChannels, value));
}

// One frame per value, the same on both channels.
inline std::shared_ptr<const AudioClip> Frames(std::vector<float> values) {
    std::vector<float> stereo;
    for (float v : values) stereo.insert(stereo.end(), {v, v});
    return std::make_shared<const AudioClip>("frames", std::move(stereo));
}

}  // namespace engine::test
