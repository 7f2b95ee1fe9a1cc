/*
 * Turns the distance the player's body covers along the ground into footfalls. Each frame Update
 * adds to a running total, and when that fills a stride, Footfall casts a short line through the
 * floor, maps the material it finds to a surface and plays that surface's walk or run clip.
 * OnAttach makes the source and Awake finds the body; without a body Update does nothing but keep
 * the total at zero.
 */
#include "game/audio/PlayerFootsteps.h"

#include <array>
#include <glm/geometric.hpp>
#include <string_view>
#include <utility>

#include "game/audio/SoundManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/geometry/Shape.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(PlayerFootsteps);

namespace {

using Surface = PlayerFootsteps::Surface;

// The level legend's floor materials.
constexpr std::array<std::pair<std::string_view, Surface>, 10> kSurfaces = {{{"tiles", Surface::Hard},
                                                                             {"lino", Surface::Hard},
                                                                             {"concrete", Surface::Hard},
                                                                             {"asphalt", Surface::Hard},
                                                                             {"tar", Surface::Hard},
                                                                             {"flagstone", Surface::Stone},
                                                                             {"stone", Surface::Stone},
                                                                             {"wood", Surface::Wood},
                                                                             {"carpet", Surface::Soft},
                                                                             {"grass", Surface::Soft}}};

// How far below the feet the floor is looked for, and from how far above them.
constexpr float kFloorBelow = 0.4f;
// With the feet at height 0 the line runs from 0.3 down to -0.4, so a floor level with the feet,
// or slightly above them, is still crossed rather than started on.
constexpr float kFloorAbove = 0.3f;
// Soft floors give back less of a footfall.
constexpr float kSoftScale = 0.6f;

}  // namespace

void PlayerFootsteps::Describe(engine::TypeInfo<PlayerFootsteps>& t) {
    t.field(HH_MEMBER(hard))
        .field(HH_MEMBER(hardRun))
        .field(HH_MEMBER(stone))
        .field(HH_MEMBER(stoneRun))
        .field(HH_MEMBER(wood))
        .field(HH_MEMBER(woodRun))
        .field(HH_MEMBER(soft))
        .field(HH_MEMBER(softRun))
        .field(HH_MEMBER(walkStride))
        .field(HH_MEMBER(runStride))
        .field(HH_MEMBER(runAbove))
        .field(HH_MEMBER(walkVolume))
        .field(HH_MEMBER(runVolume));
}

PlayerFootsteps::PlayerFootsteps() = default;

// Its engine is known from here: the source plays through that engine's mixer.
void PlayerFootsteps::OnAttach() {
    _source = engine().Get<engine::AudioOutput>().Mixer().CreateSource(engine::AudioMixer::kFollowsGameTime);
}

PlayerFootsteps::~PlayerFootsteps() = default;

// The match is exact, capitals included: "Tiles" is not "tiles" and falls through to Hard.
PlayerFootsteps::Surface PlayerFootsteps::SurfaceOf(std::string_view material) {
    for (const auto& [name, surface] : kSurfaces) {
        if (name == material) return surface;
    }
    return Surface::Hard;
}

void PlayerFootsteps::Awake() {
    _body = gameObject().GetComponent<engine::CharacterBody>();
    if (!_body) engine::Debug::LogError("PlayerFootsteps on '" + name() + "' has no CharacterBody to follow");
}

void PlayerFootsteps::Update() {
    if (!_body || !_body->isGrounded() || !_body->enabled()) {
        _travelled = 0.0f;  // a landing or a return to the controls starts a fresh stride
        return;
    }
    const glm::vec3 v = _body->velocity();
    // Vertical speed is left out, so climbing or dropping does not shorten the time between steps.
    const float speed = glm::length(glm::vec2(v.x, v.z));
    const bool running = speed > runAbove;
    _travelled += speed * time().deltaTime;
    // The stride follows the speed of this frame, not the speed at which the distance was
    // gathered: slowing from a run to a walk with 0.9 m gathered passes 0.75 and sounds a step at
    // once.
    const float stride = running ? runStride : walkStride;
    if (_travelled < stride) return;
    // Subtracting keeps the overshoot, so the rhythm does not drift with the frame rate: 0.80 m at
    // a walk leaves 0.05 m towards the next step. At most one footfall sounds in a frame.
    _travelled -= stride;
    Footfall(running);
}

void PlayerFootsteps::Footfall(bool running) {
    const glm::vec3 feet = transform().position();
    engine::RaycastHit hit;
    // Hard stands when the line meets nothing or the collider is not a Shape.
    Surface surface = Surface::Hard;
    if (engine::Physics::Linecast(engine(), feet + glm::vec3(0, kFloorAbove, 0), feet - glm::vec3(0, kFloorBelow, 0),
                                  hit)) {
        if (const auto* shape = dynamic_cast<const engine::Shape*>(hit.collider)) surface = SurfaceOf(shape->material);
    }
    // Recorded and counted before the audibility check, so LastFootfall and Footfalls also follow
    // muted steps and surfaces without a clip.
    _last = ClipFor(surface, running);
    ++_footfalls;
    if (!_last || !SoundManager::EffectsAudible(engine())) return;
    // Running on carpet gives 0.55 * 0.6 = 0.33 with the default volumes.
    _source->SetVolume((running ? runVolume : walkVolume) * (surface == Surface::Soft ? kSoftScale : 1.0f));
    _source->PlayOneShot(_last);
}

const engine::AudioClipPtr& PlayerFootsteps::ClipFor(Surface surface, bool running) const {
    switch (surface) {
        case Surface::Stone:
            return running ? stoneRun : stone;
        case Surface::Wood:
            return running ? woodRun : wood;
        case Surface::Soft:
            return running ? softRun : soft;
        case Surface::Hard:
            break;
    }
    return running ? hardRun : hard;
}
