#pragma once
// Mixes every playing voice into interleaved stereo float at the clip rate. Render runs on
// the audio thread, everything else on the frame thread; one mutex, held only for short
// table walks, guards the fixed voice pool. Render neither allocates nor frees: a finished
// voice keeps its clip until the frame thread reuses or stops the slot.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/audio/AudioClip.h"

namespace engine {

class AudioSource;

class AudioMixer {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr int kChannels = AudioClip::kChannels;
    static constexpr int kVoiceCount = 32;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    static constexpr bool kFollowsGameTime = true;

    // The mixer must outlive every source it creates. `followsGameTime`: see AudioSource.
    std::unique_ptr<AudioSource> CreateSource(bool followsGameTime = false);

    // Writes `frames` interleaved stereo frames (2 × frames floats), clamped to -1..1, and
    // moves every voice on by as much.
    void Render(float* out, int frames);
    // Moves every voice on by `seconds` without producing sound (the null device). Fractions
    // of a frame carry over to the next call.
    void Advance(double seconds);

    int PlayingVoices() const;
    // Playing voices that stand still now: those of sources that follow game time, while it is stopped.
    int HeldVoices() const;

    // Whether game time stands still (the game sets it from its time scale each frame). Voices
    // of sources that follow game time are held, silent, where they are until it runs again.
    void SetGameTimeStopped(bool stopped);

private:
    friend class AudioSource;

    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // its samples may arrive while it plays
        std::int64_t frames = 0;
        std::int64_t position = 0;
        const AudioSource* owner = nullptr;
        float scale = 1.0f;     // a one-shot's own volume
        float gainLeft = 0.0f;  // owner volume × scale × the owner's pan, per channel
        float gainRight = 0.0f;
        std::uint64_t order = 0;
        bool main = false;  // the owner's own clip, as opposed to a one-shot
        bool loop = false;
        bool playing = false;
        bool followsGameTime = false;  // the owner's, copied so the audio thread need not read it
    };

    bool Held(const Voice& v) const { return gameTimeStopped_ && v.followsGameTime; }

    // A main voice replaces the owner's previous one; without a clip it just ends it.
    void Start(const AudioSource& owner, const std::shared_ptr<const AudioClip>& clip, float scale, bool main);
    void Stop(const AudioSource& owner);
    // Picks up the owner's new volume, pan and loop flag.
    void Refresh(const AudioSource& owner);
    bool IsPlaying(const AudioSource& owner) const;

    Voice& SlotFor(const AudioSource& owner, bool main);
    static void SetGains(Voice& v, const AudioSource& owner);

    mutable std::mutex mutex_;
    std::array<Voice, kVoiceCount> voices_{};
    std::uint64_t started_ = 0;
    double pendingFrames_ = 0.0;
    bool gameTimeStopped_ = false;
};

}  // namespace engine
