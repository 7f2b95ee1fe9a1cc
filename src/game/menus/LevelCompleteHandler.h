#pragma once
// The level-complete panel: its body, then its home button, pop in, also in a paused game.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class LevelCompleteHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> FG;
    engine::Ref<engine::GameObject> Home;

    void OpenPanel();

    static void Describe(engine::TypeInfo<LevelCompleteHandler>& t);
};
