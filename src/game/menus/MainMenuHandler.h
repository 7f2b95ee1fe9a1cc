#pragma once
// The main menu: animates the title and buttons, shows the privacy-policy notice once per
// installation, starts the menu music and the small banner, and answers every menu button:
// play (the three-page mode sequence that ends in the loading scene), settings, rate us,
// privacy policy, more apps, exit with its dialog, and the effects, music and vibration toggles.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
template <class T>
class TypeInfo;
}  // namespace engine

class SettingsHandler;

class MainMenuHandler : public engine::Component {
public:
    static inline engine::Ref<MainMenuHandler> Instance;

    engine::Ref<engine::GameObject> modeParent;
    std::vector<engine::Ref<engine::GameObject>> modeImages;
    std::vector<engine::Ref<engine::Image>> loading;
    engine::Ref<engine::GameObject> SettingsPanel;
    engine::Ref<engine::GameObject> ExitPanel;
    engine::Ref<engine::GameObject> GameTitle;
    engine::Ref<engine::GameObject> PlayBtn;
    engine::Ref<engine::GameObject> SettingsBtn;
    engine::Ref<engine::GameObject> RateUsBtn;
    engine::Ref<engine::GameObject> MoreAppsBtn;
    engine::Ref<engine::GameObject> PrivacyPolicyBtn;
    engine::Ref<engine::GameObject> ExitBtn;
    engine::Ref<engine::GameObject> EffectButtonEnable;
    engine::Ref<engine::GameObject> EffectButtonDisable;
    engine::Ref<engine::GameObject> MusicButtonEnable;
    engine::Ref<engine::GameObject> MusicButtonDisable;
    engine::Ref<engine::GameObject> VibrationButtonEnable;
    engine::Ref<engine::GameObject> VibrationButtonDisable;
    bool musicStatus = true;
    bool effectStatus = true;
    std::string RateUsAndroid;
    std::string OtherAppsLink;
    std::string PrivacyPolicyLink;
    engine::Ref<engine::GameObject> PrivacyPolicy_Panel;

    void Awake() override;
    void Start() override;

    void StartAnimations();
    void CloseAnimations();
    void OnClickPlay();
    void OnClickSettings();
    void OnClickBack();
    void OnClickRateUs();
    void OnClickPrivacyPolicy();
    void OnClickmoreApps();
    void OnClickExit();
    void OnClickNo();
    void OnClickYes();
    void EffectsEnable();
    void MusicEnable();
    void CheckVibration();
    void ModeSelect(int currentMode);
    void clickSound();
    void Hide_Medium();

    static void Describe(engine::TypeInfo<MainMenuHandler>& t);

private:
    // The toggles show what the sound manager and the game state hold when the menu opens.
    void MatchToggleLooks();
    void SideButtonsTo(float scale);
    SettingsHandler* Settings() const;
    engine::Coroutine Fill(engine::Ref<engine::Image> image, int i);
};
