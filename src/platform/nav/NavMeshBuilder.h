#pragma once
// Builds a Detour navigation mesh from level boxes with Recast: one tile for each island of geometry
// (places too far apart to walk between), all on one grid, so the empty ground between a level and
// a distant courtyard costs nothing to build.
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
