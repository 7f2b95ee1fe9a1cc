#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/audio/AudioSource.h"

namespace engine {

std::unique_ptr<AudioSource> AudioMixer::CreateSource(bool followsGameTime) {
    auto source = std::unique_ptr<AudioSource>(new AudioSource(*this));
    source->followsGameTime_ = followsGameTime;
    return source;
}

void AudioMixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    const std::size_t count = static_cast<std::size_t>(frames) * kChannels;
    std::fill_n(out, count, 0.0f);
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_) {
            if (Held(v)) continue;
            std::int64_t left = frames;
            float* dst = out;
            // Null while the clip's samples are still being made: the voice moves on in silence.
            const std::int16_t* samples = v.playing ? v.clip->Samples().data() : nullptr;
            while (v.playing && left > 0) {
                const std::int64_t n = std::min(left, v.frames - v.position);
                const std::int16_t* src = samples ? samples + v.position * kChannels : nullptr;
                for (std::int64_t i = 0; src && i < n * kChannels; i += kChannels) {
                    dst[i] += v.gainLeft * src[i];
                    dst[i + 1] += v.gainRight * src[i + 1];
                }
                dst += n * kChannels;
                left -= n;
                v.position += n;
                if (v.position == v.frames) {
                    v.position = 0;
                    v.playing = v.loop;
                }
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    std::lock_guard lock(mutex_);
    pendingFrames_ += seconds * kSampleRate;
    // Frame times such as 1/60 s land a hair under a whole frame count; do not lose a frame to it.
    const auto frames = static_cast<std::int64_t>(pendingFrames_ + 1e-6);
    pendingFrames_ -= static_cast<double>(frames);
    for (Voice& v : voices_) {
        if (!v.playing || Held(v)) continue;
        if (v.loop) {
            v.position = (v.position + frames) % v.frames;
        } else if (v.position + frames >= v.frames) {
            v.position = 0;
            v.playing = false;
        } else {
            v.position += frames;
        }
    }
}

int AudioMixer::PlayingVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

int AudioMixer::HeldVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return v.playing && Held(v); }));
}

void AudioMixer::SetGameTimeStopped(bool stopped) {
    std::lock_guard lock(mutex_);
    gameTimeStopped_ = stopped;
}

void AudioMixer::Start(const AudioSource& owner, const std::shared_ptr<const AudioClip>& clip, float scale, bool main) {
    const bool audible = clip && clip->Frames() > 0;
    std::lock_guard lock(mutex_);
    if (!audible) {
        if (main) {
            for (Voice& v : voices_) {
                if (v.owner == &owner && v.main) v = Voice{};
            }
        }
        return;
    }
    Voice& v = SlotFor(owner, main);
    v = Voice{clip, clip->Frames(),         0, &owner, scale, 0.0f, 0.0f, ++started_, main, main && owner.Loop(),
              true, owner.FollowsGameTime()};
    SetGains(v, owner);
}

// The owner's previous main voice, else a free slot, else the oldest one-shot (the oldest
// main voice only when nothing but main voices play).
AudioMixer::Voice& AudioMixer::SlotFor(const AudioSource& owner, bool main) {
    // Taking the same slot again, even when its clip has finished, keeps an owner to one main
    // voice at most.
    if (main) {
        for (Voice& v : voices_) {
            if (v.owner == &owner && v.main) return v;
        }
    }
    for (Voice& v : voices_) {
        if (!v.playing) return v;
    }
    // False sorts before true, so a one-shot with order 9 is given up before a main voice with
    // order 2.
    return *std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
        return std::tie(a.main, a.order) < std::tie(b.main, b.order);
    });
}

void AudioMixer::Stop(const AudioSource& owner) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // Clearing the whole slot also drops the owner pointer, which must not outlast the source.
        if (v.owner == &owner) v = Voice{};
    }
}

void AudioMixer::Refresh(const AudioSource& owner) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.owner != &owner) continue;
        SetGains(v, owner);
        v.followsGameTime = owner.FollowsGameTime();
        if (v.main) v.loop = owner.Loop();
    }
}

// A balance control: the centre leaves both channels as recorded, and moving off it fades
// only the far channel, so unpanned sources sound exactly as before.
void AudioMixer::SetGains(Voice& v, const AudioSource& owner) {
    // The clip's 16-bit steps back to -1..1 ride on the gain, so a voice's sample costs one multiply.
    const float gain = owner.Volume() * v.scale * AudioClip::kSampleScale;
    const float pan = owner.Pan();
    v.gainLeft = gain * std::min(1.0f, 1.0f - pan);
    v.gainRight = gain * std::min(1.0f, 1.0f + pan);
}

bool AudioMixer::IsPlaying(const AudioSource& owner) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner == &owner && v.playing; });
}

}  // namespace engine
