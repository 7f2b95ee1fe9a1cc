#pragma once
// The player's own breath when a run gives out: once what is left of the breath for running falls
// below `startBelow` the player pants, loudest when it is spent, fading as it comes back and gone at
// `quietAbove`. Centred on a source of its own, under the figures the player listens for, and only
// while the sound manager's master and effects switches are on.
#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
class AudioSource;
class PlayerControls;
}  // namespace engine

class PlayerBreath : public engine::Component {
public:
    engine::Ref<engine::PlayerControls> controls;
    engine::AudioClipPtr pant;  // a loop
    float startBelow = 0.2f;    // of a full breath: the pants start under this
    float quietAbove = 0.6f;    // and have faded out by this
    float volume = 0.4f;        // spent: under a running footfall and a hunting figure close by

    PlayerBreath();
    ~PlayerBreath() override;

    void OnAttach() override;

    void Update() override;
    void OnDisable() override;

    // Whether the pants are sounding now (muted by a switch or not), and how loud.
    bool Panting() const { return panting_; }
    float Loudness() const { return gain_; }
    engine::AudioSource& Source() const { return *source_; }

    static void Describe(engine::TypeInfo<PlayerBreath>& t);

private:
    void Quiet();

    std::unique_ptr<engine::AudioSource> source_;
    float gain_ = 0.0f;
    bool panting_ = false;
};
