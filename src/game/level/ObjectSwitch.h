#pragma once
// Lets a scene binding show or hide the object this sits on (an overlay shown by an event's
// listener, for example), including while the object is hidden.
#include "platform/core/Component.h"

namespace engine {
template <class T>
class TypeInfo;
}

class ObjectSwitch : public engine::Component {
public:
    void Show();
    void Hide();

    static void Describe(engine::TypeInfo<ObjectSwitch>& t);
};
