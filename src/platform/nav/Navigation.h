#pragma once
// The navigation of the level being played: a Detour mesh built (with Recast) from the level
// geometry that is active now (the physics world's fixed solids), one tile per island of geometry
// built when a query or an agent first needs a place on it, path queries on it, and a crowd that
// walks the agents. One per engine (engine.Get<Navigation>()), made on first use; the mesh is rebuilt on the next query
// after level geometry came or went, so a level brought up (or one of its solids switched) is
// what the figures walk on. The crowd advances after the per-frame steps, by game time.
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/nav/NavBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;
struct dtCrowdAgentParams;

namespace engine {

class Engine;
class NavAgent;
class NavGate;
class NavMeshBuilder;
class NavObstacle;

class Navigation {
public:
    explicit Navigation(Engine& engine);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Where tiles built once are kept for later runs (the data folder); empty: nowhere.
    void SetTileFolder(std::filesystem::path folder) { tileFolder_ = std::move(folder); }
    // Builds the mesh if level geometry changed since the last build. False when there is no
    // mesh (no geometry, or the build failed: `error()` says why, logged once per build).
    bool Ready();
    const std::string& error() const { return error_; }
    // The time spent building the current mesh's tiles so far.
    double lastBuildMilliseconds() const;
    int polygonCount() const;

    // The corners of the walkable way from `from` to `to` (both ends included), or false when
    // either end is off the mesh or `to` cannot be reached. `corners` keeps its capacity. The way
    // goes through closed gates (the player opens doors by walking up to them) and barred places
    // (NavObstacle: nothing stops a body there).
    bool FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);
    // The way `agent` plans from `from` to `to`: round barred places, and round shut gates unless it
    // passes them; when `to` cannot be reached, the way as far as it gets. False when either end is
    // off the mesh for it.
    bool FindAgentPath(const NavAgent& agent, const glm::vec3& from, const glm::vec3& to,
                       std::vector<glm::vec3>& corners);
    // The nearest point of the mesh within a metre, or false.
    bool NearestPoint(const glm::vec3& p, glm::vec3& out);
    // A point that can be walked to from `centre` (shut gates respected) within about `radius`,
    // picked by a generator whose state the caller keeps in `seed` (the same seed, the same point),
    // or false when `centre` is off the mesh.
    bool RandomPointAround(const glm::vec3& centre, float radius, std::uint32_t& seed, glm::vec3& out);

    // ---- the crowd (NavAgent calls these)
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    bool RequestMove(NavAgent& agent, const glm::vec3& destination);
    void StopAgent(NavAgent& agent);
    void Update(float dt);
    // ---- doorways (NavGate) and barred places (NavObstacle); one that comes or goes is a change of geometry
    void AddGate(NavGate& gate);
    void RemoveGate(NavGate& gate);
    void AddObstacle(NavObstacle& obstacle);
    void RemoveObstacle(NavObstacle& obstacle);

private:
    void Build();
    void PlaceInCrowd(NavAgent& agent);
    bool TakeSettings(const NavAgent& agent, dtCrowdAgentParams& p) const;
    // Builds the tiles of the places around p that have none yet.
    void Cover(const glm::vec3& p);
    bool Locate(const glm::vec3& p, unsigned int& polygon, glm::vec3& onMesh, const dtQueryFilter* filter = nullptr);
    // The straight way from `from` to `to` on the polygons `filter` lets through; a way that stops
    // short of `to` only when `partial`.
    bool StraightPath(const glm::vec3& from, const glm::vec3& to, const dtQueryFilter& filter, bool partial,
                      std::vector<glm::vec3>& corners);
    void Fail(const std::string& error);
    // Finds each gate's polygons on the tiles built so far and shuts or opens them by its door.
    void FindGatePolygons();
    void UpdateGates();
    const dtQueryFilter* FilterFor(const NavAgent& agent) const;

    struct GateState {
        Ref<NavGate> gate;
        std::vector<unsigned int> polygons;
        bool shut = false;
    };

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    Engine& engine_;
    std::unique_ptr<dtQueryFilter> filter_;      // every walkable polygon, gates shut or not: the player's
    std::unique_ptr<dtQueryFilter> passFilter_;  // what an agent that passes gates may walk: not barred places
    std::unique_ptr<dtQueryFilter> gateFilter_;  // what an agent that does not pass gates may walk
    std::unique_ptr<NavMeshBuilder> builder_;    // the current geometry's islands, tiles built as needed
    std::uint64_t builtFrom_ = ~0ull;
    std::filesystem::path tileFolder_;
    std::string error_;
    std::uint64_t areasVersion_ = 0;  // gates and obstacles that came or went
    int tilesWithGates_ = -1;         // the tile count when the gates' polygons were last looked for
    std::vector<Ref<NavAgent>> agents_;
    std::vector<GateState> gates_;
    std::vector<Ref<NavObstacle>> obstacles_;
    std::vector<unsigned int> polys_;
    std::vector<float> straight_;
};

}  // namespace engine
