/*
 * Drives the main menu by its buttons and checks what is shown, logged, reported and stored. Play
 * leads through three pages, each with a bar that must fill before the next page, or finally the
 * Loading scene, comes up. Exit and Settings open panels that grow in, and the switches in
 * Settings change the sound manager and the game's vibration flag. Those outlive a visit to the
 * menu, as do the preferences, so reopening the scene shows what carries over. Much of the menu
 * moves over time, so the tests press, let a measured time pass and then look.
 */
#include <gmock/gmock.h>

#include "game/menus/MainMenuHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/device/QuitRequest.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace game::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

class MainMenuHandlerTest : public MenuTest {
protected:
    // Only opens the scene. Tests run the first frame themselves, since the privacy notice and the
    // music are checked after it.
    MainMenuHandlerTest() { Open("MainMenu"); }

    MainMenuHandler& Menu() { return *MainMenuHandler::Instance; }
    // The filled share of a page's bar, from 0 (empty) to 1 (full).
    float Bar(int i) { return Object("Bar" + std::to_string(i)).GetComponent<engine::Image>()->fillAmount(); }
    // The design events of the menus, without the ad manager's reports.
    std::vector<std::string> MenuEvents() const {
        // The ad manager reports into the same list under the prefix "GA_"; left in, its entries
        // would upset the exact sequences compared below.
        std::vector<std::string> menu;
        for (const auto& e : events)
            if (!e.starts_with("GA_")) menu.push_back(e);
        return menu;
    }
    // Plays one page's bar to its end; the page's button has just been pressed.
    void FillPage() { Seconds(1.1f); }
};

TEST_F(MainMenuHandlerTest, TheFirstRunShowsThePrivacyNoticeOnceAndRecordsIt) {
    Frames(1);
    EXPECT_TRUE(Active("PrivacyPolicy_Panel"));
    EXPECT_EQ(prefs().GetInt("PPP"), 1);
    prefs().Open(dataDir / "prefs.json");  // what a kill now would leave for the next launch
    EXPECT_EQ(prefs().GetInt("PPP"), 1);
    Press("AcceptBtn");
    EXPECT_FALSE(Active("PrivacyPolicy_Panel"));

    Open("MainMenu");
    Frames(1);
    EXPECT_FALSE(Active("PrivacyPolicy_Panel"));
    // One start for each visit: the list runs on across Open, and accepting the notice reports
    // nothing.
    EXPECT_THAT(MenuEvents(), ElementsAre("MainMenu:Started", "MainMenu:Started"));
}

TEST_F(MainMenuHandlerTest, TheFirstFrameStartsTheMenuMusicOnTheSoundManagerItCreates) {
    Frames(1);
    SoundManager& sound = Sound();
    EXPECT_EQ(sound.gameObject().name, "(singleton) SoundManager");
    ASSERT_NE(sound._BGAudioSource->Clip(), nullptr);
    EXPECT_EQ(sound._BGAudioSource->Clip()->Name(), "synth:music");
    EXPECT_TRUE(sound._BGAudioSource->IsPlaying());
}

TEST_F(MainMenuHandlerTest, ADoubleTapStartsOneFillAndPageZeroHandsOverToPageOne) {
    Frames(1);
    Press("PlayBtn");
    EXPECT_EQ(Game().CurrentMode, 1);
    EXPECT_TRUE(Active("Page0"));
    Press("Page0Btn");
    Frames(1);
    // The second tap comes a frame later, while the bar is filling, and must not start another
    // fill.
    Press("Page0Btn");
    EXPECT_EQ(log.Count("fill"), 1);
    EXPECT_THAT(events, Contains("ModeSelection:CurrentMode:0"));

    // A fill takes about a second, so at 0.9 s the page must still be up.
    Seconds(0.9f);
    EXPECT_TRUE(Active("Page0"));
    EXPECT_LT(Bar(0), 1.0f);
    FillPage();
    EXPECT_EQ(log.Count("1"), 1) << "the bar reached 1 once";
    EXPECT_FALSE(Active("Page0"));
    EXPECT_TRUE(Active("Page1"));
    // The finished bar is emptied again, so page zero starts from nothing if shown once more.
    EXPECT_FLOAT_EQ(Bar(0), 0.0f);
    EXPECT_FLOAT_EQ(Bar(1), 0.0f);
}

TEST_F(MainMenuHandlerTest, TheBarOfPageZeroFillsInTwentySteps) {
    Frames(1);
    Press("PlayBtn");
    Press("Page0Btn");
    FillPage();
    // "fill", then the amount before each step: 0, 0.05, ... 0.95, and the final 1.
    std::vector<std::string> amounts;
    bool filling = false;
    // Amounts are logged as bare numbers, so after "fill" only lines made of digits and points are
    // kept; numbers logged earlier don't count.
    for (const auto& line : log.Lines()) {
        if (line.text == "fill")
            filling = true;
        else if (filling && line.text.find_first_not_of("0123456789.") == std::string::npos)
            amounts.push_back(line.text);
    }
    // Twenty steps of 0.05, each logged before it is taken, plus the closing 1.
    ASSERT_EQ(amounts.size(), 21u);
    EXPECT_EQ(amounts.front(), "0");
    EXPECT_EQ(amounts[1], "0.05");
    EXPECT_EQ(amounts.back(), "1");
}

TEST_F(MainMenuHandlerTest, TheThirdPageOpensLoadingInModeOne) {
    Frames(1);
    Press("PlayBtn");
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(Active("Page" + std::to_string(page)));
        Press("Page" + std::to_string(page) + "Btn");
        // The last page isn't filled here, because its end leaves the menu; the two waits below
        // catch that moment between 0.9 and 1.1 s.
        if (page < 2) FillPage();
    }
    Seconds(0.9f);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    Seconds(0.2f);
    EXPECT_EQ(engine.activeScene().name(), "Loading");
    EXPECT_EQ(Game().CurrentMode, 1);
}

TEST_F(MainMenuHandlerTest, AFillRunsEvenWhenTheMenuOpensPaused) {
    // At scale 0 scaled time stands still, and a bar waiting on it would never fill. The presses
    // must set the scale back to 1 first.
    engine.time().timeScale = 0.0f;
    Frames(1);
    Press("PlayBtn");
    Press("Page0Btn");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    FillPage();
    EXPECT_TRUE(Active("Page1"));
}

TEST_F(MainMenuHandlerTest, TheExitDialogGrowsOnceAndYesQuits) {
    Frames(1);
    Press("ExitBtn");
    EXPECT_TRUE(Active("ExitPanel"));
    // Straight after the press the panel is already active but still growing; a quarter of a
    // second is enough to finish.
    EXPECT_LT(Scale("ExitPanel"), 1.0f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Scale("ExitPanel"), 1.0f);
    Press("NoBtn");
    EXPECT_FALSE(Active("ExitPanel"));
    // The panel keeps its full size while hidden, so the next opening has nothing left to grow.
    EXPECT_FLOAT_EQ(Scale("ExitPanel"), 1.0f) << "shown again without growing";
    EXPECT_FALSE(engine.Get<engine::QuitRequest>().requested());

    Press("ExitBtn");
    Press("YesBtn");
    // Yes only raises a request to quit, which lets the test carry on and read it.
    EXPECT_TRUE(engine.Get<engine::QuitRequest>().requested());
    EXPECT_THAT(MenuEvents(), ElementsAre("MainMenu:Started", "MainMenu:Clicked:ExitBtn", "MainMenu:Exit:NoBtn",
                                          "MainMenu:Clicked:ExitBtn", "MainMenu:Exit:YesBtn"));
}

TEST_F(MainMenuHandlerTest, SettingsOpenWhileTheSideButtonsShrinkAndTheirReturnWaitsForTheClose) {
    // Lets the side buttons finish growing in, so that the shrinking below starts from full size.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(Scale("SettingsBtn"), 1.0f) << "the side buttons grew in";
    Press("SettingsBtn");
    EXPECT_TRUE(Active("SettingsPanel"));
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Scale("MiniPanel"), 1.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Scale("ExitBtn"), 0.0f);

    Press("BackBtn");
    // A tenth of a second into the close, the panel is still up and the side buttons must not have
    // begun to return.
    Seconds(0.1f);
    EXPECT_TRUE(Active("SettingsPanel"));
    EXPECT_FLOAT_EQ(Scale("ExitBtn"), 0.0f);
    // Now 0.25 s after Back the panel is gone, and only then do the buttons grow again.
    Seconds(0.15f);
    EXPECT_FALSE(Active("SettingsPanel"));
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(Scale("ExitBtn"), 1.0f);
    // Going back reports no event of its own.
    EXPECT_THAT(MenuEvents(), ElementsAre("MainMenu:Started", "MainMenu:Clicked:SettingBtn"));
}

TEST_F(MainMenuHandlerTest, TheAddressButtonsOpenTheirConfiguredAddresses) {
    struct Case {
        const char* button;
        const char* event;
        const char* address;
    };
    Frames(1);
    // The first run shows the privacy notice, which is put away before the other buttons are used.
    Press("AcceptBtn");
    for (const Case c :
         {Case{"RateUsBtn", "MainMenu:Clicked:RateUsBtn", "https://example.com/hushed-halls/store"},
          Case{"PrivacyPolicyBtn", "MainMenu:Clicked:PrivacyPolicyBtn", "https://example.com/hushed-halls/privacy"},
          Case{"MoreAppsBtn", "MainMenu:Clicked:MoreGamesBtn", "https://example.com/hushed-halls/more-games"}}) {
        Press(c.button);
        // The newest event belongs to this press. The reported name can differ from the button's:
        // MoreAppsBtn reports MoreGamesBtn.
        EXPECT_EQ(MenuEvents().back(), c.event);
        EXPECT_TRUE(log.Contains(std::string("Open URL: ") + c.address)) << c.button;
    }
}

// ---- the toggles

class MainMenuTogglesTest : public MainMenuHandlerTest {
protected:
    MainMenuTogglesTest() {
        Frames(1);
        Press("AcceptBtn");
        Press("SettingsBtn");
        // Slightly longer than the panel's growth, so the switches are pressed on a settled panel.
        Seconds(0.3f);
    }
    // A switch is drawn by two objects, one for on and one for off; exactly one of them may be
    // active.
    void ExpectLook(const char* enable, const char* disable, bool on) {
        EXPECT_EQ(Object(enable).activeSelf(), on) << enable;
        EXPECT_EQ(Object(disable).activeSelf(), !on) << disable;
    }
};

TEST_F(MainMenuTogglesTest, AFreshProcessTurnsEffectsOffThenOnAndTheSecondClickIsSilent) {
    Press("EffectsToggle");
    EXPECT_TRUE(log.Contains("Effects StatusFalse"));
    EXPECT_FALSE(Sound().EffectsEnabled());
    ExpectLook("EffectButtonEnable", "EffectButtonDisable", false);

    Press("EffectsToggle");
    EXPECT_TRUE(log.Contains("Effects StatusTrue"));
    EXPECT_TRUE(Sound().EffectsEnabled());
    EXPECT_FALSE(Sound().IsEffectsPlaying()) << "the click was asked for while effects were off";
    ExpectLook("EffectButtonEnable", "EffectButtonDisable", true);
}

TEST_F(MainMenuTogglesTest, MusicOffSilencesTheMenuMusicButNotTheClicks) {
    Press("MusicToggle");
    EXPECT_TRUE(log.Contains("Music StatusFalse"));
    EXPECT_FALSE(Sound()._BGAudioSource->IsPlaying());
    ExpectLook("MusicButtonEnable", "MusicButtonDisable", false);
    Press("BackBtn");
    // The Back button's click still sounds, since music and effects are switched separately.
    EXPECT_TRUE(Sound().IsEffectsPlaying());
}

TEST_F(MainMenuTogglesTest, VibrationFromAFreshProcessLogsTheOldValueAndShowsOn) {
    Press("VibrationToggle");
    EXPECT_TRUE(Game().VibrationStats);
    // The line holds the value before the press: False the first time, True the second, so the
    // count of "False" stays at 1 below.
    EXPECT_EQ(log.Count("False"), 1);
    ExpectLook("VibrationButtonEnable", "VibrationButtonDisable", true);
    Press("VibrationToggle");
    EXPECT_FALSE(Game().VibrationStats);
    EXPECT_EQ(log.Count("False"), 1);
    ExpectLook("VibrationButtonEnable", "VibrationButtonDisable", false);
}

TEST_F(MainMenuTogglesTest, ANewVisitShowsAndTogglesTheSwitchesAsAnEarlierVisitLeftThem) {
    Press("EffectsToggle");
    Press("MusicToggle");
    Press("VibrationToggle");

    Open("MainMenu");
    // Checked before any frame of the new visit has run: the looks must be right as soon as the
    // scene is open.
    ExpectLook("EffectButtonEnable", "EffectButtonDisable", false);
    ExpectLook("MusicButtonEnable", "MusicButtonDisable", false);
    ExpectLook("VibrationButtonEnable", "VibrationButtonDisable", true);
    Frames(1);
    Press("SettingsBtn");
    Seconds(0.3f);

    // The first press of each switch in the new visit turns it back on.
    Press("EffectsToggle");
    Press("MusicToggle");
    EXPECT_TRUE(Sound().EffectsEnabled());
    EXPECT_TRUE(Sound().MusicEnabled());
    ExpectLook("EffectButtonEnable", "EffectButtonDisable", true);
    ExpectLook("MusicButtonEnable", "MusicButtonDisable", true);
}

TEST_F(MainMenuTogglesTest, WithoutItsLooksTheMusicToggleOnlyFlipsItsCopy) {
    // With neither look set, the press flips the menu's own musicStatus but never reaches the
    // sound manager, so the music stays enabled and no status is logged.
    Menu().MusicButtonEnable = nullptr;
    Menu().MusicButtonDisable = nullptr;
    Press("MusicToggle");
    EXPECT_FALSE(Menu().musicStatus);
    EXPECT_TRUE(Sound().MusicEnabled());
    EXPECT_FALSE(log.Contains("Music StatusFalse"));
}

}  // namespace
}  // namespace game::testing
