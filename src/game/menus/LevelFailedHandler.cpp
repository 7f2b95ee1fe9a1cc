#include "game/menus/LevelFailedHandler.h"

#include "game/menus/MenuTweens.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(LevelFailedHandler);

using engine::Ease;

void LevelFailedHandler::Describe(engine::TypeInfo<LevelFailedHandler>& t) {
    t.field("FG", &LevelFailedHandler::FG)
        .field("Restart", &LevelFailedHandler::Restart)
        .field("Home", &LevelFailedHandler::Home)
        .method("OpenPanel", &LevelFailedHandler::OpenPanel);
}

void LevelFailedHandler::OpenPanel() {
    MenuTweens::Chain(*this,
                      {{FG, "FG", 1.0f, Ease::OutFlash},
                       {Restart, "Restart", 1.0f, Ease::OutFlash},
                       {Home, "Home", 1.0f, Ease::OutFlash}},
                      [this] { MenuTweens::Pulse(*this, Restart, "Restart", 1.1f, 0.2f); });
}
