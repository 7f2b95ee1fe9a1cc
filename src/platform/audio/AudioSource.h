#pragma once
// A playback channel: its own clip with a loop flag and a volume, plus any number of
// one-shots layered over it. Made by AudioMixer::CreateSource; the mixer must outlive it.
#include <memory>

namespace engine {

class AudioClip;
class AudioMixer;

class AudioSource {
public:
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Takes effect at the next Play(); whatever plays now carries on.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

    bool Loop() const { return loop_; }
    // Applies at once to the clip now playing; one-shots never loop.
    void SetLoop(bool loop);

    float Volume() const { return volume_; }
    // Clamped to 0..1 (NaN reads as 0); applies at once to everything playing.
    void SetVolume(float volume);

    float Pan() const { return pan_; }
    // -1 (left only) .. 0 (centre) .. 1 (right only), clamped (NaN reads as 0); applies at once
    // to everything playing.
    void SetPan(float pan);

    bool Enabled() const { return enabled_; }
    // Switching off silences everything on the source at once, and play requests do nothing
    // while it is off; switching back on stays silent until the next play request.
    void SetEnabled(bool enabled);

    // A source of the game's world (a figure's breath, steps, a drone) follows game time: while
    // the mixer's game time is stopped (a pause) it stands where it is, silent, and goes on from
    // there. Music and the UI's clicks leave this off and play on. Applies at once.
    bool FollowsGameTime() const { return followsGameTime_; }
    void SetFollowsGameTime(bool follows);

    // Plays the source's clip from its start, replacing what the source itself was playing;
    // one-shots carry on. Without a clip it only ends the previous one.
    void Play();
    // Plays `clip` once over whatever sounds, at Volume() × volumeScale (scale clamped to 0..1).
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Cuts everything on this source, one-shots included.
    void Stop();
    // Whether anything on this source is still sounding.
    bool IsPlaying() const;

private:
    friend class AudioMixer;
    explicit AudioSource(AudioMixer& mixer) : mixer_(mixer) {}

    AudioMixer& mixer_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pan_ = 0.0f;
    bool enabled_ = true;
    bool followsGameTime_ = false;
};

}  // namespace engine
