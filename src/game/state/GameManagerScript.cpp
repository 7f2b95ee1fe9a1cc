/*
 * Registers the game state's fields and its scene-loading method for reflection, and passes each
 * waking copy to KeepFirstInstance, whose result is dropped because this class does nothing
 * further in either case.
 */
#include "game/state/GameManagerScript.h"

#include "platform/core/PersistentInstance.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(GameManagerScript);

void GameManagerScript::Describe(engine::TypeInfo<GameManagerScript>& t) {
    t.field(HH_MEMBER(CurrentMode))
        .field(HH_MEMBER(CurrentLevel))
        .field(HH_MEMBER(VibrationStats))
        .method(HH_MEMBER(ChangeScene));
}

void GameManagerScript::Awake() {
    static_cast<void>(engine::KeepFirstInstance(instance, *this));  // nothing more to set up
}

void GameManagerScript::ChangeScene(std::string SceneName) { engine::SceneManager::LoadScene(SceneName); }
