#pragma once
// Something that makes a noise the figures can hear where it lands (the thrown hammer): each
// collision of its body makes one that carries `radius` metres in the open.
#include "game/level/Noises.h"
#include "platform/core/Component.h"

namespace engine {
template <class T>
class TypeInfo;
struct Collision;
}  // namespace engine

class NoiseOnImpact : public engine::Component {
public:
    float radius = Noises::kHammerLanded;

    void OnCollisionEnter(engine::Collision& collision) override;
    static void Describe(engine::TypeInfo<NoiseOnImpact>& t);
};
