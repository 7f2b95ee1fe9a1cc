#include "game/state/GameManagerScript.h"

#include "platform/core/ObjectQueries.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(GameManagerScript);

void GameManagerScript::Describe(engine::TypeInfo<GameManagerScript>& t) {
    t.field("CurrentMode", &GameManagerScript::CurrentMode)
        .field("CurrentLevel", &GameManagerScript::CurrentLevel)
        .field("VibrationStats", &GameManagerScript::VibrationStats)
        .method("ChangeScene", &GameManagerScript::ChangeScene);
}

void GameManagerScript::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GameManagerScript::ChangeScene(std::string SceneName) { engine::SceneManager::LoadScene(SceneName); }
