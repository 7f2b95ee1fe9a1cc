#pragma once
// A figure's own sound, played by the SpatialSound on its object so the player hears where it is:
// breathing while it stands, breath and footfalls at a walk, panting and running feet when it runs.
// The gait follows how fast the figure really moves; the loudness follows its hunt (`Pursuer`): a
// figure on its round is quieter than one searching, and one chasing the player is loudest, so the
// breathing rises clearly as it closes in. At a catch it screams.
#include <glm/glm.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

namespace engine {
template <class T>
class TypeInfo;
class SpatialSound;
}  // namespace engine

class Pursuer;

class FigureVoice : public engine::Component {
public:
    enum class Gait { Stand, Walk, Run };

    engine::AudioClipPtr stand;
    engine::AudioClipPtr walk;
    engine::AudioClipPtr run;
    engine::AudioClipPtr scream;
    float walkAbove = 0.25f;  // m/s: slower than this the figure stands
    float runAbove = 0.0f;    // m/s: faster than this it runs; 0: halfway between its Pursuer's walk and chase, else 1.6
    float calmVolume = 0.4f;  // on its round, or a figure that does not hunt
    float searchVolume = 0.65f;
    float chaseVolume = 1.0f;

    void Awake() override;
    void Update() override;

    // The catch: a shriek over whatever the figure was doing, at full loudness.
    void Scream();
    Gait gait() const { return gait_; }

    static void Describe(engine::TypeInfo<FigureVoice>& t);

private:
    const engine::AudioClipPtr& ClipFor(Gait gait) const;
    float TargetVolume() const;

    engine::SpatialSound* _sound = nullptr;
    const Pursuer* _pursuer = nullptr;
    float _runAbove = 1.6f;
    glm::vec3 _lastPosition{0.0f};
    bool _placed = false;
    Gait gait_ = Gait::Stand;
    Gait _heardGait = Gait::Stand;  // the gait the last frames moved at, not yet held long enough
    float _heardFor = 0.0f;
};
