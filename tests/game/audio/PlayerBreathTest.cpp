// The player pants when a run gives out, in the real gameplay scene with the real controls: the
// pants come as the breath runs out, fade as it comes back and stop once it is mostly back.
#include <gtest/gtest.h>

#include "game/audio/FigureVoice.h"
#include "game/audio/PlayerBreath.h"
#include "game/audio/PlayerFootsteps.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/controls/ControlInput.h"
#include "platform/controls/PlayerControls.h"
#include "tests/game/level/ShippedLevelTest.h"

namespace game::testing {
namespace {

using engine::ControlKey;

class PlayerBreathTest : public ShippedLevelTest {
protected:
    PlayerBreathTest() {
        Sound();
        Play(0, 0);
    }
    PlayerBreath& Breath() { return *Object("Player").GetComponent<PlayerBreath>(); }
    engine::PlayerControls& Controls() { return *Object("PlayerControls").GetComponent<engine::PlayerControls>(); }
    engine::ControlInput& Input() { return engine.Get<engine::ControlInput>(); }
    // Holds Run and the stick forward until the breath has been spent (false if it never is).
    bool RunTillSpent() {
        Input().SetKey(ControlKey::Run, true);
        Input().SetKey(ControlKey::Forward, true);
        for (int frame = 0; frame < 8 * 60 && Controls().stamina() > 0.0f; ++frame) {
            Frames(1);
            if (Controls().stamina() > 0.25f && Breath().Panting()) return false;  // not while fresh
        }
        return Controls().stamina() <= 0.0f;
    }
    void Stop() {
        Input().SetKey(ControlKey::Run, false);
        Input().SetKey(ControlKey::Forward, false);
    }
};

TEST_F(PlayerBreathTest, TheBreathComesWhenARunGivesOutAndGoesAsItComesBack) {
    ASSERT_FALSE(Breath().Source().IsPlaying()) << "fresh, the player breathes unheard";
    ASSERT_TRUE(RunTillSpent()) << "panting before the breath ran low, or it never ran out";
    Seconds(0.5f);
    ASSERT_TRUE(Breath().Source().IsPlaying());
    EXPECT_EQ(Breath().Source().Clip()->Name(), "synth:player_pant");
    const float spent = Breath().Source().Volume();
    EXPECT_GT(spent, 0.25f) << "clear on a phone speaker";
    // Under the player's own running feet and a figure running them down.
    EXPECT_LT(spent, Object("Player").GetComponent<PlayerFootsteps>()->runVolume);
    EXPECT_LT(spent, FigureVoice().chaseVolume);

    Stop();
    float last = spent;
    bool faded = true;
    while (Controls().stamina() < 0.5f) {
        Seconds(0.5f);
        faded &= Breath().Source().Volume() < last;
        last = Breath().Source().Volume();
    }
    EXPECT_TRUE(faded) << "quieter with every half second of breath back";
    EXPECT_TRUE(Breath().Source().IsPlaying()) << "still heard at half a breath";
    Seconds(2.0f);
    EXPECT_FALSE(Breath().Source().IsPlaying()) << "stopped at " << Controls().stamina() << " of a breath";
    EXPECT_FALSE(Breath().Panting());
}

// The effects switch mutes the pants at once and lets them back without restarting them.
TEST_F(PlayerBreathTest, TheEffectsSwitchMutesThePants) {
    ASSERT_TRUE(RunTillSpent());
    Seconds(0.5f);
    Sound().EffectsEnabled(false);
    Frames(1);
    EXPECT_EQ(Breath().Source().Volume(), 0.0f);
    EXPECT_TRUE(Breath().Panting());
    Sound().EffectsEnabled(true);
    Frames(1);
    EXPECT_GT(Breath().Source().Volume(), 0.25f);
}

}  // namespace
}  // namespace game::testing
