#pragma once
// A sound that comes from its object: while the object is active it plays its clip on its own
// source, and every frame sets the source's pan and loudness from where the object stands
// against the listener, the camera that renders. Full loudness at the listener, falling to
// silence at `range` metres; straight ahead is centred, to the listener's right is right.
// Without a rendering camera it plays centred at full volume.
#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

namespace engine {

template <class T>
class TypeInfo;
class AudioSource;

class SpatialSound : public Component {
public:
    AudioClipPtr clip;
    bool loop = true;
    float range = 12.0f;  // metres
    float volume = 1.0f;
    bool playOnEnable = true;  // false: silent until Play (a door's creak)

    SpatialSound();
    ~SpatialSound() override;

    void OnAttach() override;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Plays the clip from its start now, while the object is active.
    void Play();
    // Changes the clip; one playing now gives way to the new one from its start (a figure that
    // breaks into a run). The same clip again changes nothing.
    void SetClip(AudioClipPtr newClip);
    // The source it plays on.
    AudioSource& Source() const { return *source_; }
    // Game switches mute it without stopping it, so the loop comes back in phase.
    bool Audible() const { return audible_; }
    void SetAudible(bool audible) { audible_ = audible; }

    static void Describe(TypeInfo<SpatialSound>& t);

private:
    void Place();

    std::unique_ptr<AudioSource> source_;
    bool audible_ = true;
};

}  // namespace engine
