#include "game/menus/SettingsHandler.h"

#include "game/menus/MainMenuHandler.h"
#include "game/menus/MenuTweens.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/tween/Tween.h"

HH_REGISTER_COMPONENT(SettingsHandler);

void SettingsHandler::Describe(engine::TypeInfo<SettingsHandler>& t) {
    t.field(HH_MEMBER(MiniPanel));
}

void SettingsHandler::OpenSettings() {
    MenuTweens::Scale(*this, MiniPanel, 1.0f, 0.2f);
}

void SettingsHandler::CloseSettings() {
    engine::Tween* shrink = MenuTweens::Scale(*this, MiniPanel, 0.0f, 0.2f);
    if (!shrink) return;
    // The menu in force when the shrink ends, not one remembered now.
    shrink->OnComplete([] {
        MainMenuHandler* menu = MainMenuHandler::Instance.Get();
        if (!menu) return;
        if (menu->SettingsPanel) menu->SettingsPanel->SetActive(false);
        menu->StartAnimations();
    });
}
