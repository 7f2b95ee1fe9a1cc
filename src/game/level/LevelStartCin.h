#pragma once
// The start cut-scene of the level being started. It sits on the gameplay scene's one shared start
// cut-scene object (`StartCinObj`), which the level flow switches on and off; while it is on, it plays
// the current level's own cut-scene instead: the object named `cutScene` inside the level's
// environment (a camera flying through the level with its own narration). So that camera sees the
// level's rooms before the level is brought up, the environment is shown early, without anything in
// it that moves or acts by itself (figures, vehicles, cameras): those stay switched off until the
// level comes up, so every patrol starts when it always did. When the cut-scene ends, the environment
// goes back to how it was (hidden, unless the level came up meanwhile). A level without a cut-scene
// of its own keeps the shared one's `shared` content (its narration).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class LevelStartCin : public engine::Component {
public:
    std::string cutScene = "StartCin";
    engine::Ref<engine::GameObject> shared;  // optional: shown only for a level without its own

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(engine::TypeInfo<LevelStartCin>& t);

private:
    // Switches off the environment's children that would act while it is shown early.
    void HoldBack(engine::GameObject& env);
    // Puts the environment and what was held back as they were (the level may have come up since).
    void Release();
    bool LevelIsUp() const;

    engine::Ref<engine::GameObject> own_;
    engine::Ref<engine::GameObject> shownEnv_;
    std::vector<engine::Ref<engine::GameObject>> heldBack_;
    bool hidShared_ = false;
};
