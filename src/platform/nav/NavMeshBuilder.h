#pragma once
// Builds a Detour navigation mesh (one tile) from level triangles with Recast.
#include "platform/core/Result.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"

class dtNavMesh;

namespace engine {

class NavMeshBuilder {
public:
    // The mesh belongs to the caller (free it with dtFreeNavMesh).
    static Result<dtNavMesh*> Build(const NavGeometry& geometry, const NavBuildSettings& settings);
};

}  // namespace engine
