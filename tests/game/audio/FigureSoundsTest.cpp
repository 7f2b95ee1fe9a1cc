// The figures' and the player's own sounds in a small world with the real physics, navigation and
// pursuit: what is heard follows how each moves, what it walks on and whether a figure hunts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "game/audio/Captions.h"
#include "game/audio/FigureVoice.h"
#include "game/audio/PlayerFootsteps.h"
#include "game/level/DoorsOpen.h"
#include "game/level/Pursuer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SpatialSound.h"
#include "platform/physics/CharacterBody.h"
#include "tests/game/audio/AudioTestSupport.h"
#include "tests/support/NamedObject.h"

namespace game::testing {
namespace {

using namespace engine;

// The player stands at the origin looking down +Z with boards to the east; the nurse stands 12 m
// ahead, facing the player, beyond her sight.
const std::string kWard = R"({ "objects": [
    { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [40, 0, 40], "material": "tiles" } ] },
    { "name": "Boards", "transform": { "position": [-10, 0.05, 0] },
      "components": [ { "type": "Shape", "size": [6, 0.1, 6], "material": "wood" } ] },
    { "name": "Player", "tag": "Player", "components": [ { "type": "CharacterBody" },
        { "type": "PlayerFootsteps", "hard": "synth:step_hard", "hardRun": "synth:step_hard_run",
          "wood": "synth:step_wood", "woodRun": "synth:step_wood_run" } ],
      "children": [ { "name": "Eye", "transform": { "position": [0, 1.6, 0] },
                      "components": [ { "type": "Camera" } ] } ] },
    { "name": "Nurse", "transform": { "position": [0, 0, 12], "rotation": [0, 180, 0] },
      "components": [ { "type": "SpatialSound", "range": 16 },
        { "type": "FigureVoice", "stand": "synth:breath", "walk": "synth:figure_walk", "run": "synth:figure_run",
          "scream": "synth:shriek", "spotted": "synth:stinger_chase" },
        { "type": "NavAgent" }, { "type": "Pursuer", "sightRadius": 8 } ] } ] })";

class FigureSoundsTest : public AudioGameTest {
protected:
    FigureSoundsTest() {
        AudioSystem::KeepSamples(false);  // lengths are all a test of loudness needs
        Load(kWard);
    }

    GameObject& Object(std::string_view name) { return testsupport::NamedObject(engine, name); }
    template <class T>
    T& On(std::string_view name) {
        return *Object(name).GetComponent<T>();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    float NurseGain() { return On<SpatialSound>("Nurse").Source().Volume(); }
    float NurseDistance() {
        return glm::length(Object("Nurse").transform().position() - Object("Player").transform().position());
    }
    static double Db(float ratio) { return 20.0 * std::log10(ratio); }
};

TEST_F(FigureSoundsTest, BreathingRisesClearlyAsAHuntingFigureClosesIn) {
    FigureVoice& voice = On<FigureVoice>("Nurse");
    Seconds(0.5f);
    EXPECT_EQ(On<SpatialSound>("Nurse").clip->Name(), "synth:breath") << "standing, she only breathes";
    // At 6 m, 5 s before she could reach the player, on her round.
    On<Pursuer>("Nurse").sightRadius = 0.0f;
    On<CharacterBody>("Player").Teleport({0, 0, 6});
    Seconds(0.5f);
    const float calm = NurseGain();
    ASSERT_GT(calm, 0.0f) << "heard at 6 m";
    // She sees the player and runs them down.
    On<Pursuer>("Nurse").sightRadius = 8.0f;
    On<CharacterBody>("Player").Teleport({0, 0, 6.01f});
    int voices = 0;
    for (int frame = 0; frame < 600 && NurseDistance() > 1.2f; ++frame) {
        Frames(1);
        voices = std::max(voices, engine.Get<engine::AudioOutput>().Mixer().PlayingVoices());
    }
    EXPECT_EQ(voices, 2) << "her breath, and the stinger as the chase starts";
    ASSERT_LE(NurseDistance(), 1.2f) << "she reached the player";
    EXPECT_EQ(On<Pursuer>("Nurse").state(), Pursuer::State::Chase);
    EXPECT_EQ(voice.gait(), FigureVoice::Gait::Run);
    EXPECT_EQ(On<SpatialSound>("Nurse").clip->Name(), "synth:figure_run");
    EXPECT_GE(Db(NurseGain() / calm), 12.0) << "calm at 6 m " << calm << ", hunting at arm's length " << NurseGain();
}

TEST_F(FigureSoundsTest, TheCatchScreamsOverTheFiguresBreath) {
    Seconds(0.2f);
    const int before = engine.Get<engine::AudioOutput>().Mixer().PlayingVoices();
    On<FigureVoice>("Nurse").Scream();
    EXPECT_EQ(engine.Get<engine::AudioOutput>().Mixer().PlayingVoices(), before + 1);
    EXPECT_TRUE(On<SpatialSound>("Nurse").Source().IsPlaying());
}

// Footfalls come a stride apart, by the floor under the feet and the gait.
TEST_F(FigureSoundsTest, PlayerFootfallsFollowTheFloorAndTheGait) {
    On<Pursuer>("Nurse").sightRadius = 0.0f;
    struct Case {
        glm::vec3 from;
        float speed;
        const char* clip;
        int footfalls;  // in 1.8 s: 0.75 m strides walking, 1.05 m running
    };
    for (const Case c : {Case{{0, 0, 0}, 1.6f, "synth:step_hard", 4}, Case{{0, 0, 0}, 3.2f, "synth:step_hard_run", 5},
                         Case{{-12.7f, 0.1f, -2.7f}, 1.6f, "synth:step_wood", 4},
                         Case{{-12.7f, 0.1f, -2.7f}, 3.2f, "synth:step_wood_run", 5}}) {
        SCOPED_TRACE(c.clip);
        auto& body = On<CharacterBody>("Player");
        body.SetMoveVelocity({0, 0, 0});
        body.Teleport(c.from);
        Seconds(0.5f);
        auto& feet = On<PlayerFootsteps>("Player");
        const int before = feet.Footfalls();
        body.SetMoveVelocity({c.speed * 0.6f, 0, c.speed * 0.8f});
        Seconds(1.8f);
        ASSERT_NE(feet.LastFootfall(), nullptr);
        EXPECT_EQ(feet.LastFootfall()->Name(), c.clip);
        EXPECT_NEAR(feet.Footfalls() - before, c.footfalls, 1);
        EXPECT_TRUE(feet.Source().IsPlaying());
    }
}

// A door creaks from where it stands when it first opens, not when it is only shown, nor again when
// the player walks through it once more.
TEST_F(FigureSoundsTest, ADoorCreaksOnceWhenItOpens) {
    Captions::On(engine, true);
    Load(R"({ "objects": [ { "name": "Player", "components": [ { "type": "Camera" } ] },
        { "name": "Captions", "components": [ { "type": "Captions", "Label": "Captions/Line" } ],
          "children": [ { "name": "Line", "components": [ { "type": "Text" } ] } ] },
        { "name": "Hinge", "transform": { "position": [3, 0, 4] }, "components": [
            { "type": "SpatialSound", "clip": "synth:door", "loop": false, "range": 18, "playOnEnable": false },
            { "type": "DoorsOpen", "OpenValue": [0, 100, 0], "NeedRotation": true, "duration": 1 } ] } ] })");
    auto& creak = On<SpatialSound>("Hinge");
    Frames(2);
    EXPECT_FALSE(creak.Source().IsPlaying());
    On<DoorsOpen>("Hinge").DoorOpen();
    Frames(1);
    EXPECT_TRUE(creak.Source().IsPlaying());
    EXPECT_GT(creak.Source().Pan(), 0.0f) << "from the right";
    EXPECT_EQ(Captions::Instance->Label->text, "[door creaks open]");
    engine.Get<engine::AudioOutput>().Update(2.0);  // the null device: the creak has ended
    EXPECT_FALSE(creak.Source().IsPlaying());
    On<DoorsOpen>("Hinge").DoorOpen();
    Frames(1);
    EXPECT_FALSE(creak.Source().IsPlaying());
}

}  // namespace
}  // namespace game::testing
