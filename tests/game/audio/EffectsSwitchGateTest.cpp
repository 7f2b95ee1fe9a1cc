/*
 * Checks that a figure's looping sound falls silent while the master or effects switch is off and
 * is heard again once both are on, with the source playing throughout.
 */
#include "game/audio/EffectsSwitchGate.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SpatialSound.h"
#include "platform/core/GameObject.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace game::testing {
namespace {

class EffectsSwitchGateTest : public AudioGameTest {};

TEST_F(EffectsSwitchGateTest, MutesTheFiguresLoopWhileMasterOrEffectsIsOff) {
    // The camera is the listener. The figure stands about 2.8 m from it, near enough to be heard,
    // so a volume of zero comes from the switches and not from distance.
    Load(R"({ "objects": [
        { "name": "Player", "components": [ { "type": "Camera" } ] },
        { "name": "Nun", "transform": { "position": [ 2, 0, 2 ] },
          "components": [ { "type": "SpatialSound", "clip": "synth:breath" }, { "type": "EffectsSwitchGate" } ] } ] })");
    const auto* sound = engine::GameObject::Find(engine, "Nun")->GetComponent<engine::SpatialSound>();
    struct Case {
        bool master;
        bool effects;
        bool audible;
    };
    // One source goes through all the cases in turn, and the last repeats the first to show that
    // the sound comes back.
    for (const Case c :
         {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        Sound().EnableSounds(c.master);
        Sound().EffectsEnabled(c.effects);
        Frames(2);
        EXPECT_EQ(sound->Source().Volume() > 0.0f, c.audible) << "master " << c.master << ", effects " << c.effects;
        EXPECT_TRUE(sound->Source().IsPlaying());  // muted, not stopped: it comes back in phase
    }
}

}  // namespace
}  // namespace game::testing
