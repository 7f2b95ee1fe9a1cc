#pragma once
// A level's background drone: loops its clip while its object (a level environment) is active,
// and only while the sound manager's master and music switches are both on. It checks the
// switches every frame, so a toggle in the settings takes effect at once and the drone comes
// back from the start of its loop when music is switched on again.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

namespace engine {
template <class T>
class TypeInfo;
}

class AmbientDrone : public engine::Component {
public:
    engine::AudioClipPtr clip;
    float volume = 0.1f;  // the music channel's own level

    AmbientDrone();
    ~AmbientDrone() override;

    void OnAttach() override;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    const engine::AudioSource& Source() const { return *_source; }

    static void Describe(engine::TypeInfo<AmbientDrone>& t);

private:
    void Follow();

    std::unique_ptr<engine::AudioSource> _source;
};
