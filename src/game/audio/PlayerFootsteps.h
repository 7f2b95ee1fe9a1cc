#pragma once
// The player's footfalls: one each stride while the body walks on the ground, by what the floor under
// it is made of (its shape's material: tiles and concrete ring hard, flagstones dull, boards knock
// hollow, carpet and grass hush) and whether the player runs. Played on a source of its own, centred,
// under the sound manager's master and effects switches.
#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

namespace engine {
template <class T>
class TypeInfo;
class AudioSource;
class CharacterBody;
}  // namespace engine

class PlayerFootsteps : public engine::Component {
public:
    enum class Surface { Hard, Stone, Wood, Soft };

    engine::AudioClipPtr hard, hardRun;
    engine::AudioClipPtr stone, stoneRun;
    engine::AudioClipPtr wood, woodRun;
    engine::AudioClipPtr soft, softRun;
    float walkStride = 0.75f;  // metres between footfalls
    float runStride = 1.05f;
    float runAbove = 2.4f;     // m/s: faster than this is a run
    float walkVolume = 0.35f;  // the player's own feet stay under the figures they listen for
    float runVolume = 0.55f;

    PlayerFootsteps();
    ~PlayerFootsteps() override;

    void OnAttach() override;

    void Awake() override;
    void Update() override;

    // What a floor's material sounds like underfoot; an unknown or empty name rings hard.
    static Surface SurfaceOf(std::string_view material);
    // The clip of the last footfall, null before the first, and how many there have been.
    const engine::AudioClipPtr& LastFootfall() const { return _last; }
    int Footfalls() const { return _footfalls; }
    engine::AudioSource& Source() const { return *_source; }

    static void Describe(engine::TypeInfo<PlayerFootsteps>& t);

private:
    void Footfall(bool running);
    const engine::AudioClipPtr& ClipFor(Surface surface, bool running) const;

    std::unique_ptr<engine::AudioSource> _source;
    const engine::CharacterBody* _body = nullptr;
    engine::AudioClipPtr _last;
    float _travelled = 0.0f;  // since the last footfall
    int _footfalls = 0;
};
