#pragma once
// The caption of a figure's own sound (its breathing, steps or paws, played by the SpatialSound on
// its object rather than through GameSounds): shown on the caption line when the figure comes
// within `near` of its sound's range of the listener, and again only after it has gone beyond
// `far` of it and come back, so a figure pacing at the edge does not repeat it every step.
#include <string>

#include "platform/core/Component.h"

namespace engine {
template <class T>
class TypeInfo;
class SpatialSound;
}  // namespace engine

class SoundCaption : public engine::Component {
public:
    std::string caption;  // "[footsteps]"
    float near = 0.6f;    // of the sound's range: clearly heard here
    float far = 0.8f;     // of the sound's range: gone from hearing past here

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(engine::TypeInfo<SoundCaption>& t);

private:
    const engine::SpatialSound* _sound = nullptr;
    bool _heard = false;
};
