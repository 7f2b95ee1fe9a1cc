#pragma once
// What the player sees of the touch controls: the stick's ring where the thumb came down (at rest,
// the stick's centre) with its knob where the thumb is now, and a hint in the look area. Shown
// only while `controls` is active and the player looks through its view (the rendering camera is
// on it), so cut-scenes, panels and the pause show none of it. The
// widgets are plain images under a canvas that take no touches; this places them every frame.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

template <class T>
class TypeInfo;
class PlayerControls;
class RectTransform;

class TouchControlsView : public Component {
public:
    Ref<PlayerControls> controls;
    Ref<RectTransform> ring;
    Ref<RectTransform> knob;
    Ref<RectTransform> lookHint;
    float lookHintHeight = 64.0f;  // canvas units from the bottom to the look hint's centre

    void Update() override;

    static void Describe(TypeInfo<TouchControlsView>& t);
};

}  // namespace engine
