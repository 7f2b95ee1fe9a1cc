#pragma once
// The air of a place: what distance falls off into (a near-black, tinted by the wing: rust in the
// boiler rooms, a cold blue in the morgue) and how quickly, and the tint of the place's own gloom.
// The renderer draws the view with the air of the place the eye stands in (the nearest when it is in
// none), cut-scenes and play alike. `size` is the place's extent round its object; zero is everywhere.
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

template <class T>
class TypeInfo;

class Atmosphere : public Component {
public:
    Color color{0.028f, 0.03f, 0.036f, 1.0f};
    float density = 0.1f;  // per metre: half gone at about 8 m, all but gone at 15
    glm::vec3 size{0.0f};

    // How far `point` lies outside the place (0 inside, or when the place is everywhere).
    float DistanceOutside(const glm::vec3& point) const;

    static void Describe(TypeInfo<Atmosphere>& t);
};

}  // namespace engine
