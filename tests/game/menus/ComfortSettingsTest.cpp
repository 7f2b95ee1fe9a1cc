/*
 * Checks that comfort choices are stored as whole percents, reach the engine as factors (150
 * becomes 1.5) and survive a restart. Calling a setting's function with a value stores and applies
 * it; without one it reads the stored choice, brought into range. Apply carries the stored choices
 * to the light and look settings, which live in the engine and keep their values between calls, so
 * a restart is imitated by resetting them first.
 */
#include "game/menus/ComfortSettings.h"
#include "platform/controls/ControlInput.h"
#include "platform/lighting/Light.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;

class ComfortSettingsTest : public GameTest {
protected:
    // Puts the live factors back to 1, so that a changed value seen afterwards must have come from
    // the preferences.
    void Authored() {
        engine.Get<engine::LightSettings>().brightness = 1.0f;
        LookScale() = 1.0f;
    }
    float& LookScale() { return engine.Get<engine::ControlInput>().lookScale; }
    // What the next start of the game sees.
    void NextStart() {
        Authored();
        // Opening the file again shows what was really written to disk, not just held in memory.
        prefs().Open(dataDir / "prefs.json");
        ComfortSettings::Apply(engine);
    }
};

TEST_F(ComfortSettingsTest, ANewInstallKeepsTheAuthoredFeel) {
    // Nothing is stored yet, so these are the defaults: head bob on and both percents at 100.
    ComfortSettings::Apply(engine);
    EXPECT_TRUE(ComfortSettings::HeadBob(engine));
    EXPECT_EQ(ComfortSettings::Brightness(engine), 100);
    EXPECT_EQ(ComfortSettings::LookSensitivity(engine), 100);
    EXPECT_FLOAT_EQ(engine.Get<engine::LightSettings>().brightness, 1.0f);
    EXPECT_FLOAT_EQ(LookScale(), 1.0f);
}

TEST_F(ComfortSettingsTest, EachChoiceTakesEffectAtOnceAndIsReadBackOnTheNextStart) {
    ComfortSettings::HeadBob(engine, false);
    ComfortSettings::Brightness(engine, 150);
    ComfortSettings::LookSensitivity(engine, 50);
    EXPECT_FLOAT_EQ(engine.Get<engine::LightSettings>().brightness, 1.5f);
    EXPECT_FLOAT_EQ(LookScale(), 0.5f);

    NextStart();
    // The keys are spelled out here because players' saved choices depend on them: a renamed key
    // would lose those choices.
    EXPECT_EQ(prefs().GetInt("head_bob_settings_key"), 0);
    EXPECT_FALSE(ComfortSettings::HeadBob(engine));
    EXPECT_EQ(prefs().GetInt("brightness_settings_key"), 150);
    EXPECT_FLOAT_EQ(engine.Get<engine::LightSettings>().brightness, 1.5f);
    EXPECT_EQ(prefs().GetInt("look_sensitivity_settings_key"), 50);
    EXPECT_FLOAT_EQ(LookScale(), 0.5f);
}

TEST_F(ComfortSettingsTest, StoredPercentsOutsideTheOfferedRangeAreBroughtIntoIt) {
    struct Case {
        int stored;
        int brightness;
        int look;
    };
    // 90 comes back unchanged: reading limits a value to 50..200 but doesn't round it to an
    // offered step.
    for (const Case c : {Case{0, 50, 50}, Case{-30, 50, 50}, Case{100000, 200, 200}, Case{90, 90, 90}}) {
        prefs().SetInt(ComfortSettings::kBrightnessKey, c.stored);
        prefs().SetInt(ComfortSettings::kLookSensitivityKey, c.stored);
        EXPECT_EQ(ComfortSettings::Brightness(engine), c.brightness) << c.stored;
        EXPECT_EQ(ComfortSettings::LookSensitivity(engine), c.look) << c.stored;
    }
}

TEST_F(ComfortSettingsTest, StepsCycleAndAnOffStepValueMovesToTheNextOne) {
    const auto steps = ComfortSettings::BrightnessSteps();
    // The next step is the first one above the value, so 90 gives 100; past the last, 200, it
    // wraps round to 50.
    EXPECT_EQ(ComfortSettings::NextStep(steps, 100), 125);
    EXPECT_EQ(ComfortSettings::NextStep(steps, 200), 50);
    EXPECT_EQ(ComfortSettings::NextStep(steps, 90), 100);
    EXPECT_EQ(ComfortSettings::NextStep(ComfortSettings::LookSensitivitySteps(), 100), 150);
}

}  // namespace
}  // namespace game::testing
