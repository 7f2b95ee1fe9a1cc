/*
 * Scales the settings panel in and out and lets its buttons change the comfort settings. Each
 * button writes its new value through Captions or ComfortSettings, then ShowComfortLabels reads
 * all four values back, so this component keeps no copy that could drift. Closing ends in the main
 * menu, found through its static Instance, whose panel is hidden and whose animations restart.
 */
#include "game/menus/SettingsHandler.h"

#include <string>

#include "game/audio/Captions.h"
#include "game/audio/GameSounds.h"
#include "game/menus/ComfortSettings.h"
#include "game/menus/MainMenuHandler.h"
#include "game/menus/MenuTweens.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/tween/Tween.h"

HH_REGISTER_COMPONENT(SettingsHandler);

namespace {

void Say(const engine::Ref<engine::Text>& label, const std::string& text) {
    // A label left empty in the scene is skipped silently, so its button still works without a
    // text.
    if (engine::Text* t = label.Get()) t->text = text;
}

std::string OnOff(bool on) {
    return on ? "ON" : "OFF";
}

std::string Percent(int value) {
    return std::to_string(value) + "%";
}

}  // namespace

void SettingsHandler::Describe(engine::TypeInfo<SettingsHandler>& t) {
    t.field(HH_MEMBER(MiniPanel))
        .field(HH_MEMBER(CaptionsLabel))
        .field(HH_MEMBER(HeadBobLabel))
        .field(HH_MEMBER(BrightnessLabel))
        .field(HH_MEMBER(LookSpeedLabel))
        .method(HH_MEMBER(OnClickCaptions))
        .method(HH_MEMBER(OnClickHeadBob))
        .method(HH_MEMBER(OnClickBrightness))
        .method(HH_MEMBER(OnClickLookSpeed));
}

void SettingsHandler::Awake() {
    ShowComfortLabels();
}

void SettingsHandler::OpenSettings() {
    MenuTweens::Scale(*this, MiniPanel, 1.0f, 0.2f);
}

void SettingsHandler::CloseSettings() {
    engine::Tween* shrink = MenuTweens::Scale(*this, MiniPanel, 0.0f, 0.2f);
    // Null means MiniPanel is missing, which Scale has already logged; there is then no tween to
    // carry the completion.
    if (!shrink) return;
    // The menu in force when the shrink ends, not one remembered now.
    shrink->OnComplete([] {
        MainMenuHandler* menu = MainMenuHandler::Instance.Get();
        if (!menu) return;
        // Hidden only after the shrink has ended, since hiding it at once would cut the animation
        // off.
        if (menu->SettingsPanel) menu->SettingsPanel->SetActive(false);
        menu->StartAnimations();
    });
}

void SettingsHandler::OnClickCaptions() {
    // On with one argument reads the setting and with two writes it, so this line stores the
    // opposite of the current value. The ComfortSettings calls below follow the same pattern.
    Captions::On(engine(), !Captions::On(engine()));
    ShowComfortLabels();
    GameSounds::PlayEffect(engine(), &AudioClipsSource::GenericButtonClip);  // after: turning captions on shows one
}

void SettingsHandler::OnClickHeadBob() {
    GameSounds::PlayEffect(engine(), &AudioClipsSource::GenericButtonClip);
    ComfortSettings::HeadBob(engine(), !ComfortSettings::HeadBob(engine()));
    ShowComfortLabels();
}

void SettingsHandler::OnClickBrightness() {
    GameSounds::PlayEffect(engine(), &AudioClipsSource::GenericButtonClip);
    // NextStep picks the new value from the list of steps and the stored brightness, so the button
    // needs no index of its own.
    ComfortSettings::Brightness(
        engine(), ComfortSettings::NextStep(ComfortSettings::BrightnessSteps(), ComfortSettings::Brightness(engine())));
    ShowComfortLabels();
}

void SettingsHandler::OnClickLookSpeed() {
    GameSounds::PlayEffect(engine(), &AudioClipsSource::GenericButtonClip);
    ComfortSettings::LookSensitivity(engine(), ComfortSettings::NextStep(ComfortSettings::LookSensitivitySteps(),
                                                                         ComfortSettings::LookSensitivity(engine())));
    ShowComfortLabels();
}

// Called from Awake and after every change, so the labels are right before the first click. A
// stored brightness of 80, for example, reads "BRIGHTNESS:  80%".
void SettingsHandler::ShowComfortLabels() {
    Say(CaptionsLabel, "CAPTIONS:  " + OnOff(Captions::On(engine())));
    Say(HeadBobLabel, "HEAD BOB:  " + OnOff(ComfortSettings::HeadBob(engine())));
    Say(BrightnessLabel, "BRIGHTNESS:  " + Percent(ComfortSettings::Brightness(engine())));
    Say(LookSpeedLabel, "LOOK SPEED:  " + Percent(ComfortSettings::LookSensitivity(engine())));
}
