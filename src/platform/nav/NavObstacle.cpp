/*
 * Enters an obstacle's box into the engine's navigation while the component is enabled and takes
 * it out again when it is disabled.
 */
#include "platform/nav/NavObstacle.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

HH_REGISTER_COMPONENT(NavObstacle);

void NavObstacle::Describe(TypeInfo<NavObstacle>& t) {
    t.field(HH_MEMBER(size), PositiveSize).field(HH_MEMBER(center));
}

NavGeometry::Area NavObstacle::area() const {
    return NavGeometry::AreaOf(transform(), size, center);
}

void NavObstacle::OnEnable() {
    engine().Get<Navigation>().AddObstacle(*this);
}

void NavObstacle::OnDisable() {
    // Find may give null, where Get would create a Navigation just to remove something from it.
    if (Navigation* nav = engine().Find<Navigation>()) nav->RemoveObstacle(*this);
}

}  // namespace engine
