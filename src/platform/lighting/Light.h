#pragma once
// A light in the scene: a point light that shines all round, or a spot that shines along the
// object's forward (+Z). `flicker` (0…1) is how much its intensity wavers, as a failing tube or a
// fire does. The renderer also lights the scene from every glowing shape (a lamp's fitting), so a
// level only needs Light components for what a glow cannot say.
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

template <class T>
class TypeInfo;

enum class LightKind { Point, Spot };

class Light : public Component {
public:
    LightKind kind = LightKind::Point;
    Color color{1.0f, 0.85f, 0.6f, 1.0f};
    float range = 6.0f;  // metres; nothing beyond it is lit
    float intensity = 1.0f;
    float spotAngle = 50.0f;  // full cone, degrees (spots only)
    float flicker = 0.0f;     // 0 steady … 1 wildly unsteady

    static void Describe(TypeInfo<Light>& t);
};

// Brightness multiplier the settings set for the whole picture (1 as authored); one per engine
// (`engine.Get<LightSettings>()`).
struct LightSettings {
    float brightness = 1.0f;
};

}  // namespace engine
