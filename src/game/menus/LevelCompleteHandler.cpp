/*
 * OpenPanel gives MenuTweens::Chain the body first and the home button second; the list order is
 * the order in which they appear.
 */
#include "game/menus/LevelCompleteHandler.h"

#include "game/menus/MenuTweens.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(LevelCompleteHandler);

using engine::Ease;

void LevelCompleteHandler::Describe(engine::TypeInfo<LevelCompleteHandler>& t) {
    t.field(HH_MEMBER(FG)).field(HH_MEMBER(Home)).method(HH_MEMBER(OpenPanel));
}

void LevelCompleteHandler::OpenPanel() {
    MenuTweens::Chain(*this, {{FG, 1.0f, Ease::OutFlash}, {Home, 1.0f, Ease::OutFlash}});
}
