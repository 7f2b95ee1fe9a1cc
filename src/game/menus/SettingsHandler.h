#pragma once
// The main menu's settings panel: its inner panel grows in when the menu opens the settings and
// shrinks out when it closes them, then hands control back to the menu. Its comfort buttons
// (captions, head bob, brightness, look speed) switch or cycle their setting, which is kept at
// once, and their labels say the stored value.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace engine {
template <class T>
class TypeInfo;
}

class SettingsHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> MiniPanel;
    engine::Ref<engine::Text> CaptionsLabel;
    engine::Ref<engine::Text> HeadBobLabel;
    engine::Ref<engine::Text> BrightnessLabel;
    engine::Ref<engine::Text> LookSpeedLabel;

    void Awake() override;
    void OpenSettings();
    void CloseSettings();
    void OnClickCaptions();
    void OnClickHeadBob();
    void OnClickBrightness();
    void OnClickLookSpeed();

    static void Describe(engine::TypeInfo<SettingsHandler>& t);

private:
    void ShowComfortLabels();
};
