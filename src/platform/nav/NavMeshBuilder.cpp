#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct FreeRecast {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, FreeRecast>;

constexpr int kVertsPerPoly = 6;
// Detour finds at most this many tiles at one place, and islands may share places.
constexpr std::size_t kMaxIslands = 32;
// An island wider or longer than kLargeIsland cells (60 m at 0.15 m cells) is built in tiles of
// kTileCells a side (19 m), side by side on as many threads; smaller ones stay one tile each, exactly
// as they always were built.
constexpr int kLargeIsland = 400;
constexpr int kTileCells = 128;
constexpr std::size_t kBuildThreads = 4;
// What navigation covers. A level's largest place is about 100 m; past these a build would stall the
// first path query for seconds, run out of memory, or overflow the grid's integer coordinates.
constexpr float kFarthest = 10000.0f;   // metres from the origin, for any corner of the geometry
constexpr float kWidestPlace = 400.0f;  // metres a side, for one place (21 tiles a side)
constexpr std::size_t kMaxTiles = 1024;

struct Tile {
    unsigned char* data = nullptr;  // Detour's tile data, or null for an island with no floor
    int size = 0;
    int polygons = 0;
};

// Marks the compact height field's walkable cells inside the area's box, grown by `grow` on each side
// horizontally and reaching `climb` below it, as `id`.
void MarkArea(rcContext& ctx, const NavGeometry::Area& area, float grow, float climb, unsigned char id,
              rcCompactHeightfield& compact) {
    float corners[4 * 3];
    for (int c = 0; c < 4; ++c) {
        const glm::vec3 half = area.half + glm::vec3(grow, 0.0f, grow);
        const glm::vec3 offset((c == 1 || c == 2) ? half.x : -half.x, 0.0f, c >= 2 ? half.z : -half.z);
        const glm::vec3 p = area.centre + area.axes * offset;
        corners[c * 3] = p.x;
        corners[c * 3 + 1] = p.y;
        corners[c * 3 + 2] = p.z;
    }
    rcMarkConvexPolyArea(&ctx, corners, 4, area.centre.y - area.half.y - climb, area.centre.y + area.half.y, id,
                         compact);
}

// One tile of an island, on the world's grid lattice (cells and heights). Whole (tileCells 0): the
// island's own bounds, so it meshes the same whatever else is loaded. Else
// the grid square (tx, ty) of tileCells cells a side, read with a border wide enough for the erosion
// and the ledge test; Detour joins neighbouring tiles along their common edges.
Result<Tile> BuildTile(const NavGeometry& island, const rcConfig& whole, const NavBuildSettings& s, int tileCells,
                       int tx, int ty, int layer) {
    rcContext ctx(false);
    const float* verts = island.vertices.data();
    const int nverts = static_cast<int>(island.vertices.size() / 3);
    const int* tris = island.triangles.data();
    const int ntris = static_cast<int>(island.triangles.size() / 3);

    rcConfig cfg = whole;
    float bmin[3], bmax[3];
    rcCalcBounds(verts, nverts, bmin, bmax);
    // Heights counted from the island's own lowest lattice step, so geometry elsewhere cannot move them.
    cfg.bmin[1] = std::floor(bmin[1] / cfg.ch) * cfg.ch;
    if (tileCells == 0) {
        for (int axis : {0, 2}) {
            cfg.bmin[axis] = std::floor(bmin[axis] / cfg.cs) * cfg.cs;
            cfg.bmax[axis] = bmax[axis];
        }
        if ((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs > 4096.0f || (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs > 4096.0f)
            return Failure{"the level is too large for one navigation tile"};
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    } else {
        cfg.borderSize = cfg.walkableRadius + 3;
        cfg.tileSize = tileCells;
        cfg.width = cfg.height = tileCells + 2 * cfg.borderSize;
        const float side = static_cast<float>(tileCells) * cfg.cs;
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmin[0] = whole.bmin[0] + static_cast<float>(tx) * side - border;
        cfg.bmin[2] = whole.bmin[2] + static_cast<float>(ty) * side - border;
        cfg.bmax[0] = cfg.bmin[0] + static_cast<float>(cfg.width) * cfg.cs;
        cfg.bmax[2] = cfg.bmin[2] + static_cast<float>(cfg.height) * cfg.cs;
    }
    if (cfg.width <= 0 || cfg.height <= 0 || cfg.width > 4096 || cfg.height > 4096)
        return Failure{"the level is too large for one navigation tile"};

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Failure{"navigation: out of memory for the height field"};
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb))
        return Failure{"navigation: rasterising the level failed"};
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return Failure{"navigation: building the walkable regions failed"};
    solid.reset();  // the largest of the build's buffers, not needed past here
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
        return Failure{"navigation: building the walkable regions failed"};
    // Each doorway's floor an area of its own, so its polygons stop at the gate's box; a barred place's
    // too, grown by the agent's radius so an agent's body stays out of it, marked last so it wins.
    for (const NavGeometry::Area& gate : island.gates)
        MarkArea(ctx, gate, 0.0f, s.agentClimb, NavMeshBuilder::kGateArea, *compact);
    for (const NavGeometry::Area& place : island.barred)
        MarkArea(ctx, place, s.agentRadius, s.agentClimb, NavMeshBuilder::kBarredArea, *compact);
    if (!rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return Failure{"navigation: building the walkable regions failed"};
    Owned<rcContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return Failure{"navigation: tracing the region outlines failed"};
    Owned<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh))
        return Failure{"navigation: building polygons failed"};
    if (mesh->npolys == 0) return Tile{};
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *mesh, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Failure{"navigation: building the height detail failed"};
    for (int i = 0; i < mesh->npolys; ++i) {
        const unsigned char area = mesh->areas[i];
        mesh->flags[i] = area == RC_WALKABLE_AREA              ? NavMeshBuilder::kWalkFlag
                         : area == NavMeshBuilder::kGateArea   ? NavMeshBuilder::kWalkFlag | NavMeshBuilder::kGateFlag
                         : area == NavMeshBuilder::kBarredArea ? NavMeshBuilder::kWalkFlag | NavMeshBuilder::kBarredFlag
                                                               : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = layer;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Failure{"navigation: the mesh has too many vertices"};
    return Tile{data, size, mesh->npolys};
}

int NextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

int Log2(int powerOfTwo) {
    int bits = 0;
    while ((1 << bits) < powerOfTwo) ++bits;
    return bits;
}

// The Recast settings for the whole geometry, whose bounds give every island's grid.
rcConfig WholeConfig(const NavBuildSettings& s, const glm::vec3& bmin, const glm::vec3& bmax) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    // Eroded by more than the radius: a radius that is a whole number of cells would leave the mesh's
    // edge exactly one radius from a wall on the grid, and a body walking that edge grazes the wall
    // and stops at its corner.
    cfg.walkableRadius = static_cast<int>(std::floor(s.agentRadius / cfg.cs)) + 1;
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, &bmin.x);
    rcVcopy(cfg.bmax, &bmax.x);
    return cfg;
}

// A tile of Detour's allocation holding a copy of these bytes; false when out of memory.
bool CopyTile(const std::vector<unsigned char>& data, int polygons, Tile& tile) {
    tile = Tile{};
    if (data.empty()) return true;
    tile.data = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    if (!tile.data) return false;
    std::memcpy(tile.data, data.data(), data.size());
    tile.size = static_cast<int>(data.size());
    tile.polygons = polygons;
    return true;
}

// Tiles built before, each for an island of exactly the same boxes on the same grid: a level played
// again (after being caught, or chosen again) takes its mesh from here instead of building it anew.
// The island's part of a key (its triangles, so large) is shared by the keys of all its tiles.
struct TileKey {
    std::shared_ptr<const std::vector<float>> island;  // the settings, the whole grid's bounds, the triangles
    std::array<float, 3> part{};                       // the tile size and the tile's grid square
    bool operator==(const TileKey& o) const { return part == o.part && (island == o.island || *island == *o.island); }
};
struct CachedTile {
    TileKey key;
    std::vector<unsigned char> data;  // empty: the island has no floor
    int polygons = 0;
};
constexpr std::size_t kCachedTiles = 64;

struct TileCache {
    std::mutex mutex;
    std::deque<CachedTile> tiles;  // the most recently used first
};
TileCache& Cache() {
    static TileCache cache;
    return cache;
}

std::shared_ptr<const std::vector<float>> IslandKey(const NavBuildSettings& s, const glm::vec3& bmin,
                                                    const glm::vec3& bmax, const NavGeometry& island) {
    auto key = std::make_shared<std::vector<float>>(std::initializer_list<float>{
        s.agentRadius, s.agentHeight, s.agentClimb, s.agentMaxSlope, s.cellSize, s.cellHeight, s.regionMinSize,
        s.edgeMaxLength, s.edgeMaxError, bmin.x, bmin.y, bmin.z, bmax.y, static_cast<float>(island.vertices.size())});
    key->reserve(key->size() + island.vertices.size() + island.triangles.size());
    key->insert(key->end(), island.vertices.begin(), island.vertices.end());
    for (int index : island.triangles) key->push_back(static_cast<float>(index));
    // Gates and barred places shape the tile too.
    for (const auto* areas : {&island.gates, &island.barred}) {
        key->push_back(static_cast<float>(areas->size()));
        for (const NavGeometry::Area& a : *areas) {
            key->insert(key->end(), {a.centre.x, a.centre.y, a.centre.z, a.half.x, a.half.y, a.half.z});
            for (int axis = 0; axis < 3; ++axis)
                key->insert(key->end(), {a.axes[axis].x, a.axes[axis].y, a.axes[axis].z});
        }
    }
    return key;
}

// A copy of the cached tile for this key, in Detour's allocation; false when none is cached.
bool FromCache(const TileKey& key, Tile& tile) {
    TileCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    const auto found =
        std::find_if(cache.tiles.begin(), cache.tiles.end(), [&](const CachedTile& t) { return t.key == key; });
    if (found == cache.tiles.end() || !CopyTile(found->data, found->polygons, tile)) return false;
    std::rotate(cache.tiles.begin(), found, found + 1);
    return true;
}

void Remember(TileKey key, const Tile& tile) {
    TileCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    CachedTile entry{std::move(key), {}, tile.polygons};
    if (tile.data) entry.data.assign(tile.data, tile.data + tile.size);
    cache.tiles.push_front(std::move(entry));
    if (cache.tiles.size() > kCachedTiles) cache.tiles.pop_back();
}

// Why the geometry is beyond what navigation covers, or empty.
std::string BeyondReach(const NavGeometry& geometry) {
    for (float v : geometry.vertices) {
        if (!std::isfinite(v)) return "navigation: a corner of the level geometry is not a finite number";
        if (std::fabs(v) > kFarthest)
            return "navigation: the level geometry reaches " +
                   std::to_string(std::lround(std::min(std::fabs(v), 1e9f))) +
                   " m from the origin; navigation covers " + std::to_string(static_cast<int>(kFarthest)) + " m";
    }
    return {};
}

std::string Metres(float v) {
    return std::to_string(std::lround(v));
}

struct Job {  // a tile to build: its part of the island, and its key among the kept tiles
    std::size_t index;
    TileKey key;
};

// Every tile the jobs built, to the store: only when all were built.
void StoreTiles(const NavTileStore& store, const NavTileStore::Key& key, const std::vector<Job>& built,
                const std::vector<Result<Tile>>& tiles) {
    std::vector<NavTileStore::Tile> stored;
    for (const Job& job : built) {
        const Result<Tile>& tile = tiles[job.index];
        if (!tile) return;
        stored.push_back({tile->data ? std::vector<unsigned char>(tile->data, tile->data + tile->size)
                                     : std::vector<unsigned char>(),
                          tile->polygons});
    }
    store.Write(key, stored);
}

}  // namespace

void NavMeshBuilder::ForgetBuiltTiles() {
    TileCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.tiles.clear();
}

NavMeshBuilder::NavMeshBuilder(const NavGeometry& geometry, const NavBuildSettings& settings, NavTileStore store)
    : settings_(settings), store_(std::move(store)) {
    if (geometry.empty()) return;
    if (error_ = BeyondReach(geometry); !error_.empty()) return;
    rcCalcBounds(geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3), &bmin_.x, &bmax_.x);
    // The grid's origin on a fixed world lattice: a place's cells stay put whatever else is loaded.
    const glm::vec3 cell(settings_.cellSize, settings_.cellHeight, settings_.cellSize);
    bmin_ = glm::floor(bmin_ / cell) * cell;
    // Islands further apart than the erosion and a few cells cannot change each other's cells.
    const rcConfig cfg = WholeConfig(settings_, bmin_, bmax_);
    std::vector<NavGeometry> islands = geometry.Islands(static_cast<float>(cfg.walkableRadius + 3) * cfg.cs);
    if (islands.size() > kMaxIslands) islands = {geometry};
    const float limit = static_cast<float>(kLargeIsland) * cfg.cs;
    for (NavGeometry& island : islands) {
        glm::vec3 lo, hi;
        rcCalcBounds(island.vertices.data(), static_cast<int>(island.vertices.size() / 3), &lo.x, &hi.x);
        if (hi.x - lo.x > kWidestPlace || hi.z - lo.z > kWidestPlace) {
            error_ = "navigation: a place of the level spans " + Metres(hi.x - lo.x) + " x " + Metres(hi.z - lo.z) +
                     " m; navigation covers places up to " + Metres(kWidestPlace) + " m a side";
            islands_.clear();
            return;
        }
        if (hi.x - lo.x > limit || hi.z - lo.z > limit) tileCells_ = kTileCells;
        islands_.push_back({std::move(island), {lo.x, lo.z, hi.x, hi.z}, {}, false});
    }
    // Every island is one tile at one place covering everything, each a layer of its own there; or,
    // with a large island, every island in the grid squares it covers.
    const float side = static_cast<float>(tileCells_) * cfg.cs;
    if (tileCells_) {  // the tiles' seams on a world lattice too
        bmin_.x = std::floor(bmin_.x / side) * side;
        bmin_.z = std::floor(bmin_.z / side) * side;
    }
    // Counted before any grid square becomes an integer: a tiny cell size makes the counts huge.
    double tiles = 0.0;
    const auto squares = [&](float from, float to) {
        return tileCells_ ? std::floor(to / side) - std::floor(from / side) + 1 : 1.0;
    };
    for (const Island& island : islands_) {
        const glm::vec4& f = island.footprint;
        tiles += squares(f.x - bmin_.x, f.z - bmin_.x) * squares(f.y - bmin_.z, f.w - bmin_.z);
    }
    if (!(tiles <= static_cast<double>(kMaxTiles))) {
        error_ = "navigation: the level needs " + (tiles < 1e9 ? std::to_string(std::llround(tiles)) : "billions of") +
                 " navigation tiles; at most " + std::to_string(kMaxTiles) + " are built";
        islands_.clear();
        return;
    }
    std::map<std::pair<int, int>, int> layers;  // islands so far on each grid square
    const auto square = [&](float at, float from) {
        return tileCells_ ? static_cast<int>(std::floor((at - from) / side)) : 0;
    };
    for (Island& island : islands_) {
        const glm::vec4& f = island.footprint;
        for (int ty = square(f.y, bmin_.z); ty <= square(f.w, bmin_.z); ++ty)
            for (int tx = square(f.x, bmin_.x); tx <= square(f.z, bmin_.x); ++tx)
                island.parts.push_back({tx, ty, layers[{tx, ty}]++});
        parts_ += island.parts.size();
    }
}

Result<dtNavMesh*> NavMeshBuilder::CreateMesh() const {
    if (!error_.empty()) return Failure{error_};
    if (islands_.empty()) return Failure{"no level geometry to walk on"};
    // Tiles come as they are needed, so the mesh leaves each the polygons its identifiers have room for.
    dtNavMeshParams params{};
    rcVcopy(params.orig, &bmin_.x);
    params.tileWidth = tileCells_ ? static_cast<float>(tileCells_) * settings_.cellSize : bmax_.x - bmin_.x + 1.0f;
    params.tileHeight = tileCells_ ? params.tileWidth : bmax_.z - bmin_.z + 1.0f;
    params.maxTiles = NextPowerOfTwo(static_cast<int>(parts_));
    params.maxPolys = 1 << (kIdentifierBits - Log2(params.maxTiles));
    dtNavMesh* nav = dtAllocNavMesh();
    if (!nav) return Failure{"navigation: out of memory for the mesh"};
    if (dtStatusFailed(nav->init(&params))) {
        // Detour's destructor walks tiles a failed init may never have made: the mesh is left, not freed.
        return Failure{"navigation: Detour refused the mesh"};
    }
    return nav;
}

Result<> NavMeshBuilder::Cover(dtNavMesh& mesh, const glm::vec3& p, float reach) {
    for (Island& island : islands_) {
        const glm::vec4& f = island.footprint;
        if (island.built || p.x < f.x - reach || p.x > f.z + reach || p.z < f.y - reach || p.z > f.w + reach) continue;
        if (Result<> added = Add(mesh, island); !added) return added;
    }
    return {};
}

Result<> NavMeshBuilder::CoverAll(dtNavMesh& mesh) {
    for (Island& island : islands_)
        if (!island.built)
            if (Result<> added = Add(mesh, island); !added) return added;
    return {};
}

// The island's tiles, each from the kept tiles, else all from the store on disk, else built side by
// side on threads of their own (and then stored).
Result<> NavMeshBuilder::Add(dtNavMesh& mesh, Island& island) {
    island.built = true;  // a failed island is not tried again every query
    const auto start = std::chrono::steady_clock::now();
    const rcConfig whole = WholeConfig(settings_, bmin_, bmax_);
    const auto islandKey = IslandKey(settings_, bmin_, bmax_, island.geometry);
    std::vector<Result<Tile>> tiles(island.parts.size(), Tile{});
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < island.parts.size(); ++i) {
        TileKey key{islandKey,
                    {static_cast<float>(tileCells_), static_cast<float>(island.parts[i].tx),
                     static_cast<float>(island.parts[i].ty)}};
        Tile cached;
        if (FromCache(key, cached))
            tiles[i] = cached;
        else
            jobs.push_back({i, std::move(key)});
    }
    NavTileStore::Key storeKey;
    if (!jobs.empty() && store_.keeps()) {
        storeKey = *islandKey;
        for (const Job& job : jobs) storeKey.insert(storeKey.end(), job.key.part.begin(), job.key.part.end());
        const std::vector<NavTileStore::Tile> stored = store_.Read(storeKey);
        if (stored.size() == jobs.size()) {
            for (std::size_t j = 0; j < jobs.size(); ++j) {
                Tile tile;
                if (!CopyTile(stored[j].data, stored[j].polygons, tile)) return Failure{"navigation: out of memory"};
                tiles[jobs[j].index] = tile;
                Remember(std::move(jobs[j].key), tile);
            }
            jobs.clear();
            storeKey.clear();  // nothing new to store
        }
    }
    // A few threads take the tiles in turn: as fast as one per tile on a phone's cores, and only a few
    // tiles' buffers alive at once.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            const Part& part = island.parts[jobs[j].index];
            Result<Tile>& tile = tiles[jobs[j].index];
            tile = BuildTile(island.geometry, whole, settings_, tileCells_, part.tx, part.ty, part.layer);
            if (tile) Remember(std::move(jobs[j].key), *tile);
        }
    };
    std::vector<std::thread> workers;
    if (jobs.size() > 1)
        for (std::size_t t = 0; t < std::min<std::size_t>(jobs.size(), kBuildThreads); ++t) workers.emplace_back(work);
    else
        work();
    for (std::thread& w : workers) w.join();
#ifdef __GLIBC__
    // Each thread had a heap of its own, left holding the build's freed buffers: hand them back.
    if (!workers.empty()) malloc_trim(0);
#endif
    if (!storeKey.empty()) StoreTiles(store_, storeKey, jobs, tiles);
    milliseconds_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Result<> added;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]) {
            added = Failure{tiles[i].error()};
            continue;
        }
        Tile& tile = *tiles[i];
        if (!tile.data) continue;  // nothing to walk on there
        if (!added) {
            dtFree(tile.data);
            continue;
        }
        reinterpret_cast<dtMeshHeader*>(tile.data)->layer =
            island.parts[i].layer;  // a kept tile may have stood elsewhere
        if (tile.polygons > mesh.getParams()->maxPolys ||
            dtStatusFailed(mesh.addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(tile.data);
            added = Failure{"navigation: Detour refused the mesh"};
            continue;
        }
        ++layers_;
    }
    return added;
}

Result<dtNavMesh*> NavMeshBuilder::Build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    NavMeshBuilder builder(geometry, settings);
    Result<dtNavMesh*> mesh = builder.CreateMesh();
    if (!mesh) return mesh;
    if (Result<> all = builder.CoverAll(**mesh); !all) {
        dtFreeNavMesh(*mesh);
        return Failure{all.error()};
    }
    if (builder.layers_ == 0) {
        dtFreeNavMesh(*mesh);
        return Failure{"no walkable floor in the level geometry"};
    }
    return mesh;
}

}  // namespace engine
