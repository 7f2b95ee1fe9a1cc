#pragma once
// The clips that scene files name, each loaded once per process (scenes that come back, like the
// main menu, reuse them, and a clip is a pure function of its file, so engines share them). What
// plays them is each engine's own (AudioOutput). Frame thread only.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace engine {

class AudioClip;
class ReadContext;

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioSystem {
public:
    // `source` is "synth:<name>" or a WAV path relative to `assets`. Named at its first
    // use and kept; one that cannot be loaded is one warning naming it, and null from then on. The
    // clip's length is known at once; its samples are made off the frame thread (ClipLoader) and
    // sound from the moment they are in.
    static AudioClipPtr Clip(const std::filesystem::path& assets, std::string_view source);
    // Returns once the samples of every clip named so far are in.
    static void WaitForClips();

    // False: clips named from now on keep only their length and never make a sample (headless runs,
    // which render no sound, so a level's drones and effects cost neither time nor memory). True
    // again after Reset.
    static void KeepSamples(bool keep);

    // A fresh process's clips: samples kept and no clips kept.
    static void Reset();
};

template <class V>
struct FieldIO;

// A clip field in a scene file holds the clip's source text; null or "" leaves it empty.
template <>
struct FieldIO<AudioClipPtr> {
    static void Read(AudioClipPtr& out, const nlohmann::json& j, ReadContext& ctx);
    static nlohmann::json Write(const AudioClipPtr& clip);
};

}  // namespace engine
