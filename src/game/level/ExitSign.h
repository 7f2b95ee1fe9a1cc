#pragma once
// A level's way out made visible: the sign (a lit EXIT board in the hospital, a pale light in the
// convent) is shown exactly while the end point it stands by is active, so it comes on when the
// level's goal opens the way and never points at an exit that is not there yet.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class ExitSign : public engine::Component {
public:
    engine::Ref<engine::GameObject> endPoint;  // the end point's volume this sign belongs to
    engine::Ref<engine::GameObject> sign;      // what is shown, kept off while the end point is

    void Update() override;

    static void Describe(engine::TypeInfo<ExitSign>& t);
};
