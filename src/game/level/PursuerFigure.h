#pragma once
// The pursuit drawn: the Figure on a pursuer's object plays the clip of what the pursuer is doing
// (a patrol walks and looks round where it waits, a chase runs, a search looks round), and the
// figure's head turns to the player who comes within `lookRadius` or is being chased. A figure
// without a Pursuer plays by its own motion (see Figure).
#include "platform/core/Component.h"

namespace engine {
template <class T>
class TypeInfo;
class Figure;
}  // namespace engine

class Pursuer;

class PursuerFigure : public engine::Component {
public:
    float lookRadius = 5.0f;

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeInfo<PursuerFigure>& t);

private:
    Pursuer* pursuer_ = nullptr;
    engine::Figure* figure_ = nullptr;
};
