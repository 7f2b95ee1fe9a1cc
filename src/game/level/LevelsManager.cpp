/*
 * Sets the gameplay scene's fixed props for the start of a mode-1 level. Awake publishes the
 * component through `instance`, by which PlayerManager and UIManager reach the props later; Start
 * then switches a few of them by level index.
 */
#include "game/level/LevelsManager.h"

#include "game/level/GamePlayHandler.h"
#include "game/level/LevelObjects.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(LevelsManager);

void LevelsManager::Describe(engine::TypeInfo<LevelsManager>& t) {
    t.field(HH_MEMBER(Level1EndPoint))
        .field(HH_MEMBER(Door1))
        .field(HH_MEMBER(Door2))
        .field(HH_MEMBER(Drawer))
        .field(HH_MEMBER(CodeSafe))
        .field(HH_MEMBER(WoodHurdle))
        .field(HH_MEMBER(DrawerBats1))
        .field(HH_MEMBER(DrawerBats2))
        .field(HH_MEMBER(DrawerBats3))
        .field(HH_MEMBER(WomanCage))
        .field(HH_MEMBER(BehoshWoman))
        .field(HH_MEMBER(NurseSitting));
}

void LevelsManager::Start() {
    // In mode 0 the props stay as the scene has them. In mode 1, level 4 shows WoodHurdle and
    // WomanCage, while level 0 shows WoodHurdle and hides NurseSitting.
    if (GamePlayHandler::Mode() != 1) return;
    const int level = GamePlayHandler::LevelIndex();
    LevelObjects::SetActive(*this, WoodHurdle, true);
    if (level == 4 || level == 5) LevelObjects::SetActive(*this, WomanCage, true);
    if (level == 6) LevelObjects::SetActive(*this, BehoshWoman, true);
    if (level == 0) LevelObjects::SetActive(*this, NurseSitting, false);
}
