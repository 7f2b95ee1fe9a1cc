/*
 * Keeps one instance across scenes and tells the scene loader which floor plan to build. The
 * chooser set in Awake calls CurrentEnvName at load time, so mode and level must be set before
 * "GamePlay" is loaded.
 */
#include "game/state/GameManagerScript.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/PersistentInstance.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/sceneio/FloorPlanChooser.h"

HH_REGISTER_COMPONENT(GameManagerScript);

void GameManagerScript::Describe(engine::TypeInfo<GameManagerScript>& t) {
    t.field(HH_MEMBER(CurrentMode))
        .field(HH_MEMBER(CurrentLevel))
        .field(HH_MEMBER(VibrationStats))
        .method(HH_MEMBER(ChangeScene));
}

void GameManagerScript::Awake() {
    // A duplicate leaves here, before it can replace the first instance's chooser with one that
    // captures itself.
    if (!engine::KeepFirstInstance(instance, *this)) return;
    // The gameplay scene holds every level; a load builds only the one about to be played.
    engine().Get<engine::FloorPlanChooser>().Set([this](std::string_view scene) {
        return scene == "GamePlay" ? engine::FloorPlanChoice::Only({CurrentEnvName()}) : engine::FloorPlanChoice{};
    });
}

void GameManagerScript::OnDestroy() {
    // The chooser captures this, so it is cleared with its owner; a dying duplicate must not clear
    // it.
    if (instance.Get() == this) engine().Get<engine::FloorPlanChooser>().Set(nullptr);
}

std::string GameManagerScript::CurrentEnvName() const {
    char name[32];
    // Two digits at least: mode 1, level 4 gives "M1L04".
    std::snprintf(name, sizeof name, "M%dL%02d", CurrentMode, CurrentLevel);
    return name;
}

void GameManagerScript::ChangeScene(std::string SceneName) {
    engine().LoadScene(SceneName);
}
