#pragma once
// Fixed props of the gameplay scene that only some levels use: the first level's doors, drawer,
// safe and bats, the barrier of every mode-1 level and the captives of levels 0, 4, 5 and 6.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class LevelsManager : public engine::Component {
public:
    static inline engine::Ref<LevelsManager> instance;

    engine::Ref<engine::GameObject> Level1EndPoint;
    engine::Ref<engine::GameObject> Door1;
    engine::Ref<engine::GameObject> Door2;
    engine::Ref<engine::GameObject> Drawer;
    engine::Ref<engine::GameObject> CodeSafe;
    engine::Ref<engine::GameObject> WoodHurdle;
    engine::Ref<engine::GameObject> DrawerBats1;
    engine::Ref<engine::GameObject> DrawerBats2;
    engine::Ref<engine::GameObject> DrawerBats3;
    engine::Ref<engine::GameObject> WomanCage;
    engine::Ref<engine::GameObject> BehoshWoman;
    engine::Ref<engine::GameObject> NurseSitting;

    void Awake() override { instance = this; }
    void Start() override;

    static void Describe(engine::TypeInfo<LevelsManager>& t);
};
