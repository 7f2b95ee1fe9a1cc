/*
 * Runs the main menu from its first notice to the scene change. Awake brings the switches in line
 * with services that outlive the scene; Start then sets the pulses, side buttons and music going.
 * Click handlers send ads and design events through MenuServices, sounds through GameSounds, and
 * open or close panels. OnClickPlay activates the mode pages; ModeSelect starts Fill for one page,
 * and Fill reveals the following page or, after the last, loads the next scene. Effect and music
 * flags are local copies pushed to the sound manager, while vibration is kept in the game manager.
 */
#include "game/menus/MainMenuHandler.h"

#include <sstream>

#include "game/ads/AdManager.h"
#include "game/audio/GameSounds.h"
#include "game/audio/SoundManager.h"
#include "game/menus/MenuTweens.h"
#include "game/menus/SettingsHandler.h"
#include "game/state/GameManagerScript.h"
#include "game/state/MenuServices.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/device/QuitRequest.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Image.h"

HH_REGISTER_COMPONENT(MainMenuHandler);

using engine::GameObject;
using engine::Ref;

namespace {

// ModeSelect checks its page index and both arrays against this count, and Fill uses it to
// recognise the last page, index 2.
constexpr int kPages = 3;

// The two objects are opposite looks of one switch, so exactly one shows when both are set. Either
// may be empty and is then skipped.
void ShowLook(const Ref<GameObject>& enable, const Ref<GameObject>& disable, bool on) {
    if (enable) enable->SetActive(on);
    if (disable) disable->SetActive(!on);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Stream formatting keeps the log short: 0.5 prints as 0.5, where std::to_string would give
// 0.500000.
std::string FillText(float amount) {
    std::ostringstream text;
    text << amount;
    return text.str();
}

void Click(engine::Engine& engine) {
    GameSounds::PlayEffect(engine, &AudioClipsSource::GenericButtonClip);
}

void PlayClick(engine::Engine& engine) {
    GameSounds::PlayEffect(engine, &AudioClipsSource::PlayButtonClick);
}

}  // namespace

void MainMenuHandler::Describe(engine::TypeInfo<MainMenuHandler>& t) {
    t.field(HH_MEMBER(modeParent))
        .field(HH_MEMBER(modeImages))
        .field(HH_MEMBER(loading))
        .field(HH_MEMBER(SettingsPanel))
        .field(HH_MEMBER(ExitPanel))
        .field(HH_MEMBER(GameTitle))
        .field(HH_MEMBER(PlayBtn))
        .field(HH_MEMBER(SettingsBtn))
        .field(HH_MEMBER(RateUsBtn))
        .field(HH_MEMBER(MoreAppsBtn))
        .field(HH_MEMBER(PrivacyPolicyBtn))
        .field(HH_MEMBER(ExitBtn))
        .field(HH_MEMBER(EffectButtonEnable))
        .field(HH_MEMBER(EffectButtonDisable))
        .field(HH_MEMBER(MusicButtonEnable))
        .field(HH_MEMBER(MusicButtonDisable))
        .field(HH_MEMBER(VibrationButtonEnable))
        .field(HH_MEMBER(VibrationButtonDisable))
        .field(HH_MEMBER(RateUsAndroid))
        .field(HH_MEMBER(OtherAppsLink))
        .field(HH_MEMBER(PrivacyPolicyLink))
        .field(HH_MEMBER(PrivacyPolicy_Panel))
        .method(HH_MEMBER(StartAnimations))
        .method(HH_MEMBER(CloseAnimations))
        .method(HH_MEMBER(OnClickPlay))
        .method(HH_MEMBER(OnClickSettings))
        .method(HH_MEMBER(OnClickBack))
        .method(HH_MEMBER(OnClickRateUs))
        .method(HH_MEMBER(OnClickPrivacyPolicy))
        .method(HH_MEMBER(OnClickmoreApps))
        .method(HH_MEMBER(OnClickExit))
        .method(HH_MEMBER(OnClickNo))
        .method(HH_MEMBER(OnClickYes))
        .method(HH_MEMBER(EffectsEnable))
        .method(HH_MEMBER(MusicEnable))
        .method(HH_MEMBER(CheckVibration))
        .method(HH_MEMBER(ModeSelect))
        .method(HH_MEMBER(clickSound))
        .method(HH_MEMBER(Hide_Medium));
}

// The looks are matched here, ahead of Start, so the switches already show the real state when the
// menu begins.
void MainMenuHandler::Awake() {
    Instance = this;
    MatchToggleLooks();
}

// The switches outlive the menu (the sound manager and the game state survive scene changes),
// so a menu that starts from the scene's looks and fresh flags would show, and toggle, the wrong
// state after a switch was turned off in an earlier visit.
void MainMenuHandler::MatchToggleLooks() {
    // Without a sound manager the flags keep the values they already have, and the looks below
    // follow those.
    if (SoundManager* sound = Singleton<SoundManager>::Instance(engine())) {
        musicStatus = sound->MusicEnabled();
        effectStatus = sound->EffectsEnabled();
    }
    ShowLook(EffectButtonEnable, EffectButtonDisable, effectStatus);
    ShowLook(MusicButtonEnable, MusicButtonDisable, musicStatus);
    // Vibration has no flag in the menu, so without a game manager its scene look is left alone.
    if (GameManagerScript* game = MenuServices::Game())
        ShowLook(VibrationButtonEnable, VibrationButtonDisable, game->VibrationStats);
}

void MainMenuHandler::Start() {
    // PPP marks that the notice has been shown: 0 means not yet, and it becomes 1 on the first
    // start.
    if (engine().Get<engine::PlayerPrefs>().GetInt("PPP") == 0) {
        if (GameObject* panel = Require(PrivacyPolicy_Panel)) panel->SetActive(true);
        engine().Get<engine::PlayerPrefs>().SetInt("PPP", 1);
        engine().Get<engine::PlayerPrefs>().Save();  // shown once, even when the game is killed before it quits
    }
    MenuServices::SendDesignEvent("MainMenu:Started");
    MenuTweens::Pulse(*this, GameTitle, 0.9f, 1.5f);
    MenuTweens::Pulse(*this, PlayBtn, 0.9f, 1.2f);
    StartAnimations();
    GameSounds::PlayBackgroundMusic(engine(), &AudioClipsSource::MainMenuClip);
    MenuServices::Ads(&AdManager::ShowSmallBanner);
}

void MainMenuHandler::StartAnimations() {
    SideButtonsTo(1.0f);
}

void MainMenuHandler::CloseAnimations() {
    SideButtonsTo(0.0f);
}

// Takes the five side buttons to one common scale over 0.7 s, 1 to show them and 0 to shrink them
// away. GameTitle and PlayBtn are left out; Start has them pulsing.
void MainMenuHandler::SideButtonsTo(float scale) {
    MenuTweens::Scale(*this, SettingsBtn, scale, 0.7f);
    MenuTweens::Scale(*this, RateUsBtn, scale, 0.7f);
    MenuTweens::Scale(*this, MoreAppsBtn, scale, 0.7f);
    MenuTweens::Scale(*this, PrivacyPolicyBtn, scale, 0.7f);
    MenuTweens::Scale(*this, ExitBtn, scale, 0.7f);
}

// Returns null both when the panel is unset and when it lacks the component, so callers must
// check. The error below is logged only for a panel that exists, since its path is part of the
// message.
SettingsHandler* MainMenuHandler::Settings() const {
    GameObject* panel = Require(SettingsPanel);
    SettingsHandler* settings = panel ? panel->GetComponent<SettingsHandler>() : nullptr;
    if (panel && !settings)
        engine::Debug::LogError("MainMenuHandler: SettingsPanel '" + panel->Path() + "' has no SettingsHandler");
    return settings;
}

// Starts no loading by itself: it sets the mode and activates the parent of the pages, and the
// scene changes only after ModeSelect has led to the last page.
void MainMenuHandler::OnClickPlay() {
    MenuServices::SendDesignEvent("MainMenu:Clicked:PlayBtn");
    MenuServices::Ads(&AdManager::ShowInterstitalAd);
    MenuServices::Ads(&AdManager::ShowMediumBanner);
    if (GameManagerScript* game = MenuServices::Game()) game->CurrentMode = 1;
    if (GameObject* parent = Require(modeParent)) parent->SetActive(true);
    PlayClick(engine());
}

void MainMenuHandler::OnClickSettings() {
    MenuServices::Ads(&AdManager::ShowMediumBanner);
    MenuServices::SendDesignEvent("MainMenu:Clicked:SettingBtn");
    // Shrinks the side buttons away while the settings are open.
    CloseAnimations();
    // The panel is activated before OpenSettings is called on it, so the opening runs on an active
    // object.
    SetActive(SettingsPanel, true);
    if (SettingsHandler* settings = Settings()) settings->OpenSettings();
    Click(engine());
}

// Leaves the closing to CloseSettings; this handler neither deactivates the panel nor scales the
// side buttons back itself.
void MainMenuHandler::OnClickBack() {
    MenuServices::Ads(&AdManager::ShowInterstitalAd);
    MenuServices::Ads(&AdManager::HideMediumBanner);
    if (SettingsHandler* settings = Settings()) settings->CloseSettings();
    Click(engine());
}

void MainMenuHandler::OnClickRateUs() {
    MenuServices::SendDesignEvent("MainMenu:Clicked:RateUsBtn");
    Click(engine());
    engine::Device::OpenURL(RateUsAndroid);
}

void MainMenuHandler::OnClickPrivacyPolicy() {
    MenuServices::SendDesignEvent("MainMenu:Clicked:PrivacyPolicyBtn");
    Click(engine());
    engine::Device::OpenURL(PrivacyPolicyLink);
}

void MainMenuHandler::OnClickmoreApps() {
    MenuServices::SendDesignEvent("MainMenu:Clicked:MoreGamesBtn");
    Click(engine());
    engine::Device::OpenURL(OtherAppsLink);
}

// The panel is made active first, then scaled to full size over 0.2 s. OnClickNo hides it again
// and takes down the medium banner shown here.
void MainMenuHandler::OnClickExit() {
    MenuServices::Ads(&AdManager::ShowMediumBanner);
    MenuServices::SendDesignEvent("MainMenu:Clicked:ExitBtn");
    Click(engine());
    SetActive(ExitPanel, true);
    MenuTweens::Scale(*this, ExitPanel, 1.0f, 0.2f);
}

void MainMenuHandler::OnClickNo() {
    MenuServices::SendDesignEvent("MainMenu:Exit:NoBtn");
    MenuServices::Ads(&AdManager::ShowInterstitalAd);
    MenuServices::Ads(&AdManager::HideMediumBanner);
    Click(engine());
    SetActive(ExitPanel, false);
}

void MainMenuHandler::OnClickYes() {
    MenuServices::SendDesignEvent("MainMenu:Exit:YesBtn");
    Click(engine());
    engine().Get<engine::QuitRequest>().Request();
}

// The click is requested before the switch flips, so it is played under the old setting. The flag
// then drives both the look and the sound manager, which keeps the two in step.
void MainMenuHandler::EffectsEnable() {
    Click(engine());
    effectStatus = !effectStatus;
    if (!EffectButtonEnable && !EffectButtonDisable) return;
    ShowLook(EffectButtonEnable, EffectButtonDisable, effectStatus);
    if (SoundManager* sound = Singleton<SoundManager>::Instance(engine())) sound->EffectsEnabled(effectStatus);
    engine::Debug::Log(std::string("Effects Status") + BoolText(effectStatus));
}

// Works like EffectsEnable, with the music flag; the click itself is still an effect, not music.
void MainMenuHandler::MusicEnable() {
    Click(engine());
    musicStatus = !musicStatus;
    if (!MusicButtonEnable && !MusicButtonDisable) return;
    ShowLook(MusicButtonEnable, MusicButtonDisable, musicStatus);
    if (SoundManager* sound = Singleton<SoundManager>::Instance(engine())) sound->MusicEnabled(musicStatus);
    engine::Debug::Log(std::string("Music Status") + BoolText(musicStatus));
}

// Flips the value held by the game manager and then reads it back for the look, so the menu has no
// copy that could drift. Without a game manager nothing changes.
void MainMenuHandler::CheckVibration() {
    GameManagerScript* game = MenuServices::Game();
    if (!game) return;
    if (game->VibrationStats) {
        game->VibrationStats = false;
    } else {
        engine::Debug::Log(BoolText(game->VibrationStats));
        game->VibrationStats = true;
    }
    ShowLook(VibrationButtonEnable, VibrationButtonDisable, game->VibrationStats);
}

void MainMenuHandler::ModeSelect(int currentMode) {
    // The arrays are checked for all three pages, not just the chosen one, because Fill also reads
    // the entry after it. A page of 3 or -1 is refused before any indexing.
    if (currentMode < 0 || currentMode >= kPages || std::ssize(loading) < kPages || std::ssize(modeImages) < kPages) {
        engine::Debug::LogError("MainMenuHandler.ModeSelect: page " + std::to_string(currentMode) +
                                " needs pages 0 to 2 in modeImages and loading");
        return;
    }
    MenuServices::SendDesignEvent("ModeSelection:CurrentMode:" + std::to_string(currentMode));
    // Restores normal time before the timed fill begins, in case the menu was reached with time
    // slowed or stopped.
    time().timeScale = 1.0f;
    engine::Debug::Log("mode");
    engine::Image* bar = Require(loading[static_cast<std::size_t>(currentMode)]);
    if (!bar) return;
    bar->gameObject().SetActive(true);
    // Only an empty bar starts a fill. After its first step the bar stands at 0.05, above the 0.01
    // limit, so another click on the same page doesn't start a second fill that would double the
    // speed.
    if (bar->fillAmount() < 0.01f) StartCoroutine(Fill(bar, currentMode));
}

// Fills the bar in steps of 0.05 with a wait of 0.05 s after each, so an empty bar takes about
// twenty steps, roughly one second, and then moves on to the next page.
engine::Coroutine MainMenuHandler::Fill(Ref<engine::Image> image, int i) {
    engine::Debug::Log("fill");
    for (;;) {
        // Checked on every pass because the image can be destroyed during a wait, for instance
        // when the scene changes.
        if (!image) co_return;
        engine::Debug::Log(FillText(image->fillAmount()));
        if (image->fillAmount() == 1.0f) break;
        image->SetFillAmount(image->fillAmount() + 0.05f);
        co_await engine::WaitForSeconds{0.05f};
    }
    // Emptied again so that ModeSelect accepts this page another time.
    image->SetFillAmount(0.0f);
    const auto page = static_cast<std::size_t>(i);
    SetActive(modeImages[page], false);
    // Page 2 has no successor: it is shown again so the screen isn't blank while the scene loads.
    // For page 0, page 0 is hidden, bar 1 is emptied and page 1 is shown.
    if (i == kPages - 1) {
        SetActive(modeImages[page], true);
        engine().LoadScene("Loading");
    } else {
        // The next bar is emptied before its page appears, so it shows no old progress and passes
        // the empty-bar test in ModeSelect.
        if (engine::Image* next = loading[page + 1].Get()) next->SetFillAmount(0.0f);
        SetActive(modeImages[page + 1], true);
    }
}

void MainMenuHandler::clickSound() {
    PlayClick(engine());
}

void MainMenuHandler::Hide_Medium() {
    MenuServices::Ads(&AdManager::HideMediumBanner);
}
