#pragma once
// The level-failed panel: body, restart and home pop in one after another, also in a paused
// game, and then the restart button keeps pulsing.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class LevelFailedHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> FG;
    engine::Ref<engine::GameObject> Restart;
    engine::Ref<engine::GameObject> Home;

    void OpenPanel();

    static void Describe(engine::TypeInfo<LevelFailedHandler>& t);
};
