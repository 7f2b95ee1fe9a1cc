#pragma once
// What one level holds: its figures, environment, objectives, where the player and the end point
// go, what there is to pick up, its end cut-scene and its countdown. Members marked optional may
// be left empty in the scene and are tested before use.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {
template <class T>
class TypeInfo;
}

struct Levels {
    engine::Ref<engine::GameObject> Nun;         // optional
    engine::Ref<engine::GameObject> ScaryNurse;  // optional
    engine::Ref<engine::GameObject> CurrentEnv;  // optional
    std::optional<std::string> LevelObjective;   // optional; an empty text is present
    // Optional: what is left to do once the level's items are picked, shown in place of the objective.
    std::optional<std::string> LevelObjectiveAfterPick;
    engine::Ref<engine::Transform> PlayerPos;
    engine::Ref<engine::Transform> EndPointPos;
    std::vector<engine::Ref<engine::GameObject>> Pickables;  // optional
    engine::Ref<engine::GameObject> EndCinObj;               // optional
    int EndCinTime = 0;                                      // seconds
    float LevelTime = 0.0f;                                  // seconds; 0 means no countdown

    static void Describe(engine::TypeInfo<Levels>& t);
};
