#pragma once
// A camera shot that cuts in for a moment: each time its object is switched on, it holds for
// `seconds` of game time and switches itself off again, which gives the view back to the camera
// beneath it (the player's). A set piece shows its scare this way without taking the game away.
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"

namespace engine {
template <class T>
class TypeInfo;
}

class CutAway : public engine::Component {
public:
    float seconds = 3.0f;

    void OnEnable() override;

    static void Describe(engine::TypeInfo<CutAway>& t);

private:
    engine::Coroutine Hold();
};
