#pragma once
// Keeps its object's SpatialSound (a figure's breathing or steps) to the sound manager's master
// and effects switches: muted while either is off, back at once when both are on.
#include "platform/core/Component.h"

namespace engine {
template <class T>
class TypeInfo;
class SpatialSound;
}  // namespace engine

class EffectsSwitchGate : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeInfo<EffectsSwitchGate>& t);

private:
    engine::SpatialSound* _sound = nullptr;
};
