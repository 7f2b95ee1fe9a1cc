#pragma once
// Scene values for the level's navigation mesh; a scene without one builds with the defaults.
#include "platform/core/Component.h"
#include "platform/nav/NavBuildSettings.h"

namespace engine {

template <class T>
class TypeInfo;

class NavMeshSettings : public Component {
public:
    float agentRadius = NavBuildSettings{}.agentRadius;
    float agentHeight = NavBuildSettings{}.agentHeight;
    float agentClimb = NavBuildSettings{}.agentClimb;
    float agentMaxSlope = NavBuildSettings{}.agentMaxSlope;
    float cellSize = NavBuildSettings{}.cellSize;
    float cellHeight = NavBuildSettings{}.cellHeight;

    NavBuildSettings settings() const;
    static void Describe(TypeInfo<NavMeshSettings>& t);
};

}  // namespace engine
