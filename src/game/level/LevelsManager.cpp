#include "game/level/LevelsManager.h"

#include "game/level/GamePlayHandler.h"
#include "game/level/LevelObjects.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(LevelsManager);

void LevelsManager::Describe(engine::TypeInfo<LevelsManager>& t) {
    using M = LevelsManager;
    t.field("Level1EndPoint", &M::Level1EndPoint)
        .field("Door1", &M::Door1)
        .field("Door2", &M::Door2)
        .field("Drawer", &M::Drawer)
        .field("CodeSafe", &M::CodeSafe)
        .field("WoodHurdle", &M::WoodHurdle)
        .field("DrawerBats1", &M::DrawerBats1)
        .field("DrawerBats2", &M::DrawerBats2)
        .field("DrawerBats3", &M::DrawerBats3)
        .field("WomanCage", &M::WomanCage)
        .field("BehoshWoman", &M::BehoshWoman)
        .field("NurseSitting", &M::NurseSitting);
}

void LevelsManager::Start() {
    if (GamePlayHandler::Mode() != 1) return;
    const int level = GamePlayHandler::LevelIndex();
    LevelObjects::SetActive(*this, WoodHurdle, true);
    if (level == 4 || level == 5) LevelObjects::SetActive(*this, WomanCage, true);
    if (level == 6) LevelObjects::SetActive(*this, BehoshWoman, true);
    if (level == 0) LevelObjects::SetActive(*this, NurseSitting, false);
}
