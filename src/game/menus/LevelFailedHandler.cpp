/*
 * OpenPanel chains its three pieces in list order and passes the pulse as the closing callback, so
 * Restart starts pulsing only after the chain, not during its own pop-in.
 */
#include "game/menus/LevelFailedHandler.h"

#include "game/menus/MenuTweens.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(LevelFailedHandler);

using engine::Ease;

void LevelFailedHandler::Describe(engine::TypeInfo<LevelFailedHandler>& t) {
    t.field(HH_MEMBER(FG)).field(HH_MEMBER(Restart)).field(HH_MEMBER(Home)).method(HH_MEMBER(OpenPanel));
}

void LevelFailedHandler::OpenPanel() {
    MenuTweens::Chain(*this,
                      {{FG, 1.0f, Ease::OutFlash}, {Restart, 1.0f, Ease::OutFlash}, {Home, 1.0f, Ease::OutFlash}},
                      [this] { MenuTweens::Pulse(*this, Restart, 1.1f, 0.2f); });
}
