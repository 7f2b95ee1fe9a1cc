#include "game/menus/LevelCompleteHandler.h"

#include "game/menus/MenuTweens.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(LevelCompleteHandler);

using engine::Ease;

void LevelCompleteHandler::Describe(engine::TypeInfo<LevelCompleteHandler>& t) {
    t.field("FG", &LevelCompleteHandler::FG)
        .field("Home", &LevelCompleteHandler::Home)
        .method("OpenPanel", &LevelCompleteHandler::OpenPanel);
}

void LevelCompleteHandler::OpenPanel() {
    MenuTweens::Chain(*this, {{FG, "FG", 1.0f, Ease::OutFlash}, {Home, "Home", 1.0f, Ease::OutFlash}});
}
