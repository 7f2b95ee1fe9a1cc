#pragma once
// A pressable widget: a press runs onClick. Its look is the Image on the same object.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

template <class T>
class TypeInfo;

class Button : public Component {
public:
    Event onClick;
    bool interactable = true;

    // Object active in hierarchy, component enabled, interactable.
    bool pressable() const;
    // Runs onClick when pressable; says whether it did.
    bool Press();

    // Warns once, naming the object, when its rectangle is under the 48 dp touch target.
    void Awake() override;

    static void Describe(TypeInfo<Button>& t);
};

}  // namespace engine
