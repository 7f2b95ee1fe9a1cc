/*
 * Drives the comfort settings of the real menu by their buttons and checks three places for each
 * result: the label, the engine service that uses the value, and the stored preferences. Opening
 * the settings page is a helper of its own because a test repeats it after reading the preferences
 * again, as a new start of the game would.
 */
#include <string>

#include "game/audio/Captions.h"
#include "platform/controls/ControlInput.h"
#include "platform/lighting/Light.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;

class SettingsComfortTest : public MenuTest {
protected:
    SettingsComfortTest() { OpenSettings(); }
    void OpenSettings() {
        Open("MainMenu");
        Seconds(1.0f);
        // The notice is not there each time the menu opens, and Press fails the test on a button
        // that cannot be pressed.
        if (Active("AcceptBtn")) Press("AcceptBtn");  // the privacy notice of the first run
        Press("SettingsBtn");
        Seconds(0.3f);
    }
    std::string Says(std::string_view label) { return Object(label).GetComponent<engine::Text>()->text; }
};

TEST_F(SettingsComfortTest, EachButtonChangesItsSettingAndTheNextStartShowsItAgain) {
    EXPECT_EQ(Says("CaptionsLabel"), "CAPTIONS:  OFF");
    EXPECT_EQ(Says("HeadBobLabel"), "HEAD BOB:  ON");
    EXPECT_EQ(Says("BrightnessLabel"), "BRIGHTNESS:  100%");
    EXPECT_EQ(Says("LookSpeedLabel"), "LOOK SPEED:  100%");

    Press("CaptionsToggle");
    Press("HeadBobToggle");
    Press("BrightnessBtn");
    Press("LookSpeedBtn");
    // Look speed is pressed twice, so its label has to move two steps, from 100% to 200%, while
    // brightness moves one, to 125%.
    Press("LookSpeedBtn");
    EXPECT_EQ(Says("CaptionsLabel"), "CAPTIONS:  ON");
    EXPECT_EQ(Says("HeadBobLabel"), "HEAD BOB:  OFF");
    EXPECT_EQ(Says("BrightnessLabel"), "BRIGHTNESS:  125%");
    EXPECT_EQ(Says("LookSpeedLabel"), "LOOK SPEED:  200%");
    // A percentage reaches the engine as a factor: 125% becomes 1.25 and 200% becomes 2.
    EXPECT_FLOAT_EQ(engine.Get<engine::LightSettings>().brightness, 1.25f);
    EXPECT_FLOAT_EQ(engine.Get<engine::ControlInput>().lookScale, 2.0f);
    EXPECT_TRUE(Active("CaptionText")) << "the press itself is captioned once captions are on";
    EXPECT_EQ(Says("CaptionText"), "[click]");
    Seconds(2.1f);
    EXPECT_FALSE(Active("CaptionText"));

    prefs().Open(dataDir / "prefs.json");
    OpenSettings();
    EXPECT_EQ(Says("CaptionsLabel"), "CAPTIONS:  ON");
    EXPECT_EQ(Says("HeadBobLabel"), "HEAD BOB:  OFF");
    EXPECT_EQ(Says("BrightnessLabel"), "BRIGHTNESS:  125%");
    EXPECT_EQ(Says("LookSpeedLabel"), "LOOK SPEED:  200%");
}

TEST_F(SettingsComfortTest, TurningCaptionsOffHidesTheCaptionOnScreen) {
    Press("CaptionsToggle");
    EXPECT_TRUE(Active("CaptionText"));
    Press("CaptionsToggle");
    // No frame runs after the press, so the caption has to go at once and not when its time on
    // screen is up.
    EXPECT_FALSE(Active("CaptionText"));
    EXPECT_EQ(prefs().GetInt(Captions::kPreferenceKey), 0);
}

}  // namespace
}  // namespace game::testing
