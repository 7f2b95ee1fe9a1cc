/*
 * Keeps one process-wide table from source text to clip and reads and writes clip fields through
 * it. A first request prepares the clip, queues its samples on the loader and stores the result;
 * later requests return the same pointer.
 */
#include "platform/audio/AudioSystem.h"

#include <map>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLoader.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {
namespace {

struct State {
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    bool keepSamples = true;
    // Last: it stops before the clips it fills go.
    std::unique_ptr<ClipLoader> loader = std::make_unique<ClipLoader>();
};

State& Audio() {
    static State state;
    return state;
}

}  // namespace

AudioClipPtr AudioSystem::Clip(const std::filesystem::path& assets, std::string_view source) {
    auto& clips = Audio().clips;
    // A stored null also counts as found, so a source that failed is not tried again.
    if (auto it = clips.find(source); it != clips.end()) return it->second;
    const std::string path =
        source.starts_with(AudioClip::kSynthPrefix) ? std::string(source) : (assets / source).string();
    std::optional<AudioClip::Pending> pending = AudioClip::Prepare(path);
    // Copied out before `pending` is moved to the loader, so the caller holds the clip while its
    // samples are still being made.
    AudioClipPtr clip = pending ? pending->clip : nullptr;
    if (pending && Audio().keepSamples) Audio().loader->Add(std::move(*pending));
    clips.emplace(std::string(source), clip);
    return clip;
}

void AudioSystem::WaitForClips() {
    Audio().loader->Wait();
}

void AudioSystem::KeepSamples(bool keep) {
    Audio().keepSamples = keep;
}

void AudioSystem::Reset() {
    // Destroying the old loader waits for the job under way, so that job ends before the table is
    // cleared.
    Audio().loader = std::make_unique<ClipLoader>();  // work asked for before is dropped
    Audio().clips.clear();
    Audio().keepSamples = true;
}

void FieldIO<AudioClipPtr>::Read(AudioClipPtr& out, const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) FailExpected(ctx, "a clip (\"synth:<name>\" or a WAV path under the assets folder)", j);
    const auto& source = j.get_ref<const std::string&>();
    out = source.empty() ? nullptr : AudioSystem::Clip(ctx.assets(), source);
}

nlohmann::json FieldIO<AudioClipPtr>::Write(const AudioClipPtr& clip) {
    // An empty field becomes JSON null, which Read turns back into an empty one.
    return clip ? nlohmann::json(clip->Name()) : nlohmann::json();
}

}  // namespace engine
