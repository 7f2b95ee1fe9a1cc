#pragma once
// Builds a Detour navigation mesh from level boxes with Recast: one tile for each island of geometry
// (places too far apart to walk between), all on one grid, so the empty ground between a level and
// a distant courtyard costs nothing to build. A tile is built when something first needs a place on
// it (Cover), so an island nobody walks on is never built, and an island built before with the same
// boxes on the same grid takes a copy of that tile, from memory or from a NavTileStore on disk.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavTileStore.h"

class dtNavMesh;

namespace engine {

class NavMeshBuilder {
public:
    // Polygon flags: walkable, inside a gate's box (NavGate), a gate shut for now (set by Navigation),
    // and a place agents keep out of (NavObstacle).
    static constexpr unsigned short kWalkFlag = 1;
    static constexpr unsigned short kGateFlag = 2;
    static constexpr unsigned short kShutFlag = 4;
    static constexpr unsigned short kBarredFlag = 8;
    static constexpr unsigned char kGateArea = 2;
    static constexpr unsigned char kBarredArea = 3;

    // store: where tiles built once are kept for later runs (none by default).
    NavMeshBuilder(const NavGeometry& geometry, const NavBuildSettings& settings, NavTileStore store = {});

    // A mesh with room for every island's tile and none built yet; the caller frees it with
    // dtFreeNavMesh. Fails without geometry, and for geometry beyond what navigation covers: a corner
    // more than 10 km from the origin, a place wider than 400 m, more than 1024 tiles.
    Result<dtNavMesh*> CreateMesh() const;
    // Adds the tile of each island that comes within `reach` (horizontally) of p and has none yet.
    Result<> Cover(dtNavMesh& mesh, const glm::vec3& p, float reach);
    Result<> CoverAll(dtNavMesh& mesh);
    // The time spent building tiles so far.
    double milliseconds() const { return milliseconds_; }
    int tilesAdded() const { return layers_; }

    // Tiles are kept for the last few islands built (a level played again reuses its own); this
    // forgets them, so the next build of each is made anew (benchmarks of a first load).
    static void ForgetBuiltTiles();

    // Every island at once; fails when none has a floor.
    static Result<dtNavMesh*> Build(const NavGeometry& geometry, const NavBuildSettings& settings);

private:
    // Detour's 32-bit polygon identifiers keep 10 bits of salt; tiles and polygons share the rest.
    static constexpr int kIdentifierBits = 22;

    struct Part {  // a tile of an island: its square on the mesh's grid and its layer there
        int tx, ty, layer;
    };
    struct Island {
        NavGeometry geometry;
        glm::vec4 footprint;  // min x, min z, max x, max z
        std::vector<Part> parts;
        bool built;
    };
    Result<> Add(dtNavMesh& mesh, Island& island);

    NavBuildSettings settings_;
    NavTileStore store_;
    glm::vec3 bmin_{0.0f};
    glm::vec3 bmax_{0.0f};
    std::vector<Island> islands_;
    int tileCells_ = 0;      // 0: each island one tile; else the grid squares' size in cells
    std::size_t parts_ = 0;  // tiles of all islands
    int layers_ = 0;         // tiles added
    double milliseconds_ = 0.0;
    std::string error_;  // why the geometry is beyond what navigation covers
};

}  // namespace engine
