#pragma once
// A colour the picture of the camera on the same object takes at its edges, by `amount` (0 none …
// 1 the edges wholly that colour): a catch's red closing in. Read from the rendering camera only.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

template <class T>
class TypeInfo;

class ScreenTint : public Component {
public:
    Color color{0.55f, 0.0f, 0.0f, 1.0f};
    float amount = 0.0f;

    static void Describe(TypeInfo<ScreenTint>& t);
};

}  // namespace engine
