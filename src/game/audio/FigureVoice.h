#pragma once
// A figure's own sound, played by the SpatialSound on its object so the player hears where it is:
// breathing while it stands, breath and footfalls at a walk, quicker at a hurry, panting and running
// feet when it runs. A hunting figure (`Pursuer`) gives its gait and its hunt; any other (the hound)
// is heard by how fast it really moves. The loudness follows the hunt: a figure on its round is
// quieter than one investigating or searching, and one chasing the player is loudest, so the
// breathing rises clearly as it closes in. A stinger marks the moment it starts a chase, and at a
// catch it screams.
#include <glm/glm.hpp>
#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

namespace engine {
template <class T>
class TypeInfo;
class AudioSource;
class SpatialSound;
}  // namespace engine

class Pursuer;

class FigureVoice : public engine::Component {
public:
    enum class Gait { Stand, Walk, Hurry, Run };

    engine::AudioClipPtr stand;
    engine::AudioClipPtr walk;
    engine::AudioClipPtr hurry;  // empty: the walk's
    engine::AudioClipPtr run;
    engine::AudioClipPtr scream;
    engine::AudioClipPtr spotted;  // the stinger when a chase starts, heard wherever the figure is
    float walkAbove = 0.25f;       // m/s, a figure without a Pursuer: slower than this it stands
    float runAbove = 1.6f;         // m/s, likewise: faster than this it runs
    float calmVolume = 0.4f;       // on its round, or a figure that does not hunt
    float alertVolume = 0.65f;     // investigating or searching
    float chaseVolume = 1.0f;
    float spottedVolume = 0.7f;

    FigureVoice();
    ~FigureVoice() override;

    void OnAttach() override;

    void Awake() override;
    void Update() override;

    // The catch: a shriek over whatever the figure was doing, at full loudness.
    void Scream();
    Gait gait() const { return gait_; }

    static void Describe(engine::TypeInfo<FigureVoice>& t);

private:
    Gait GaitNow(float dt);
    const engine::AudioClipPtr& ClipFor(Gait gait) const;
    float TargetVolume() const;
    void MarkChase();

    std::unique_ptr<engine::AudioSource> _stinger;
    engine::SpatialSound* _sound = nullptr;
    const Pursuer* _pursuer = nullptr;
    glm::vec3 _lastPosition{0.0f};
    bool _placed = false;
    bool _chasing = false;
    float _sinceStinger = 1e9f;
    Gait gait_ = Gait::Stand;
    Gait _heardGait = Gait::Stand;  // the gait of the last frames, not yet held long enough
    float _heardFor = 0.0f;
};
