#pragma once
// The game state that survives scene changes: chosen mode, current level, vibration switch.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class GameManagerScript : public engine::Component {
public:
    static inline engine::Ref<GameManagerScript> instance;

    int CurrentMode = 0;
    int CurrentLevel = 0;
    bool VibrationStats = false;

    void Awake() override;
    void OnDestroy() override;
    // The environment of the current level in the gameplay scene ("M0L07": mode 0, level 7), the
    // one floor plan its load builds.
    std::string CurrentEnvName() const;
    // Loads the named scene synchronously in place of the current one.
    void ChangeScene(std::string SceneName);

    static void Describe(engine::TypeInfo<GameManagerScript>& t);
};
