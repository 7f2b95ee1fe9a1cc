/*
 * Keeps a Detour mesh, a query object and a crowd in step with the level, answers path and point
 * queries, and moves agents once a frame. Queries call Ready(), which rebuilds when the geometry
 * version has changed, then Locate(), which has Cover() add the tiles around a point before
 * searching there. Gates are flags on polygons, set when tiles appear and changed when a door
 * opens; the filters decide who may cross them. An agent's crowdIndex_ is its slot in the current
 * crowd, or -1, and polys_ and straight_ are scratch buffers shared by the queries.
 */
#include "platform/nav/Navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectQueries.h"
#include "platform/core/Time.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGate.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavObstacle.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// The header names no Detour type and holds polygon references as unsigned int; the buffers are
// passed straight to Detour, so the sizes must match.
static_assert(sizeof(dtPolyRef) == sizeof(unsigned int));

constexpr int kMaxPolys = 512;
constexpr int kMaxCorners = 128;
constexpr int kMaxAgents = 32;
// Half sizes of the search box: a point finds the mesh up to 1 m away sideways and 1.5 m up or
// down.
constexpr float kSearchExtents[3] = {1.0f, 1.5f, 1.0f};
// An agent further than this from where the crowd left it was moved by code: placed afresh.
constexpr float kWarpDistance = 0.5f;
// The crowd's filters: agents that stop at closed gates, and those that pass them (they open doors).
constexpr int kStoppedByGates = 0;
constexpr int kPassesGates = 1;
// Obstacle avoidance of medium quality, and a lower one for crowds of more than kLargeCrowd agents.
constexpr unsigned char kMediumAvoidance = 0;
constexpr unsigned char kLowAvoidance = 1;
constexpr std::size_t kLargeCrowd = 8;
// A gate's polygons are those of its area whose centre lies within its box grown by this.
constexpr float kGateMargin = 0.2f;

}  // namespace

Navigation::Navigation(Engine& engine)
    : engine_(engine),
      filter_(std::make_unique<dtQueryFilter>()),
      passFilter_(std::make_unique<dtQueryFilter>()),
      gateFilter_(std::make_unique<dtQueryFilter>()) {
    // filter_ keeps Detour's defaults and excludes no flags, so it crosses shut gates and barred
    // places alike.
    passFilter_->setExcludeFlags(NavMeshBuilder::kBarredFlag);
    gateFilter_->setExcludeFlags(NavMeshBuilder::kShutFlag | NavMeshBuilder::kBarredFlag);
    polys_.resize(kMaxPolys);
    straight_.resize(kMaxCorners * 3);
    engine.AddHook(FramePhase::Late, [this](float) { Update(engine_.time().deltaTime); });
}

Navigation::~Navigation() {
    // The crowd and the query hold pointers into the mesh, so the mesh is freed last. Detour's
    // free functions accept null.
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// The version carries the count of gate and obstacle changes in its upper 32 bits and the physics
// version below: one such change and physics version 5 give 4294967301. builtFrom_ starts with all
// bits set, so the first call builds.
bool Navigation::Ready() {
    const PhysicsWorld* world = engine_.Find<PhysicsWorld>();
    // Gates and obstacles come and go with their level, so they count as geometry.
    const std::uint64_t version = (world ? world->fixedVersion() : 0) + (areasVersion_ << 32);
    if (version != builtFrom_) {
        // Set before Build(), because placing agents there can lead through RequestMove back into
        // Ready(), which must not build again. It also means a failed build is not tried again
        // until something changes.
        builtFrom_ = version;
        Build();
    }
    return mesh_ != nullptr;
}

int Navigation::polygonCount() const {
    if (!mesh_) return 0;
    // Detour's getTile is public only in its const form, hence the const pointer. Slots without a
    // header hold no tile, so only tiles built so far are counted.
    const dtNavMesh* mesh = mesh_;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header) count += tile->header->polyCount;
    return count;
}

void Navigation::Build() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    mesh_ = nullptr;
    // The indices belonged to the crowd just freed; -1 keeps them from being used on the new one.
    for (const Ref<NavAgent>& a : agents_)
        if (NavAgent* agent = a.Get()) agent->crowdIndex_ = -1;

    NavGeometry geometry;
    if (const PhysicsWorld* world = engine_.Find<PhysicsWorld>())
        world->ForEachFixedSolid([&](const ColliderShape& shape, const glm::vec3& centre, const glm::quat& rotation,
                                     const glm::vec3& scale) {
            // AddBox gets half extents: a size of 2 at scale 3 gives 3.
            geometry.AddBox(centre, glm::mat3_cast(rotation), shape.size * scale * 0.5f);
        });
    for (GateState& g : gates_) {
        // The references point into the old mesh. They are found again once tiles exist, which the
        // -1 in tilesWithGates_ below makes sure of.
        g.polygons.clear();
        g.shut = false;
        if (const NavGate* gate = g.gate.Get()) geometry.gates.push_back(gate->area());
    }
    for (const Ref<NavObstacle>& o : obstacles_)
        if (const NavObstacle* obstacle = o.Get()) geometry.barred.push_back(obstacle->area());
    tilesWithGates_ = -1;
    const NavMeshSettings* scene = FindObjectOfType<NavMeshSettings>(engine_);
    builder_ = std::make_unique<NavMeshBuilder>(geometry, scene ? scene->settings() : NavBuildSettings{},
                                                NavTileStore(tileFolder_));
    Result<dtNavMesh*> built = builder_->CreateMesh();
    if (!built) {
        Fail(built.error());
        return;
    }
    error_.clear();
    mesh_ = *built;
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    if (!query_ || dtStatusFailed(query_->init(mesh_, 2048)) || !crowd_ || !crowd_->init(kMaxAgents, 1.0f, mesh_)) {
        Fail("navigation: out of memory for queries");
        return;
    }
    // Avoidance of medium quality: a handful of figures in corridors need no more, and a frame of three
    // chasing figures costs a quarter less than with Detour's default sampling.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(kMediumAvoidance, &avoidance);
    // A large crowd samples less, or its frame outgrows the budget (30 figures: 103 µs down to 55).
    avoidance.adaptiveRings = 1;
    avoidance.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(kLowAvoidance, &avoidance);
    *crowd_->getEditableFilter(kStoppedByGates) = *gateFilter_;
    *crowd_->getEditableFilter(kPassesGates) = *passFilter_;
    // Agents come last: addAgent looks for a polygon with the crowd's filters, which must be in
    // place by then. PlaceInCrowd also asks again for the destination an agent had before the
    // rebuild.
    for (const Ref<NavAgent>& a : agents_)
        if (NavAgent* agent = a.Get()) PlaceInCrowd(*agent);
}

// Records and logs only. After a failed Cover() the mesh stays, and queries go on with the tiles
// it has.
void Navigation::Fail(const std::string& error) {
    error_ = error;
    Debug::LogError("Navigation: " + error_);
}

void Navigation::Cover(const glm::vec3& p) {
    if (!mesh_ || !builder_) return;
    if (Result<> covered = builder_->Cover(*mesh_, p, kSearchExtents[0]); !covered) Fail(covered.error());
    // A changed tile count may have brought new gate polygons, so their flags are set before the
    // caller searches the mesh.
    if (builder_->tilesAdded() != tilesWithGates_) FindGatePolygons();
}

const dtQueryFilter* Navigation::FilterFor(const NavAgent& agent) const {
    return agent.passesGates ? passFilter_.get() : gateFilter_.get();
}

void Navigation::AddGate(NavGate& gate) {
    gates_.push_back({&gate, {}, false});
    // Only marks the mesh as out of date. The next Ready() rebuilds, so many gates and obstacles
    // arriving together cost one build.
    ++areasVersion_;
}

void Navigation::RemoveGate(NavGate& gate) {
    // Entries whose gate no longer exists are dropped along the way.
    std::erase_if(gates_, [&](const GateState& g) { return g.gate.Get() == &gate || !g.gate; });
    ++areasVersion_;
}

void Navigation::AddObstacle(NavObstacle& obstacle) {
    obstacles_.push_back(&obstacle);
    ++areasVersion_;
}

void Navigation::RemoveObstacle(NavObstacle& obstacle) {
    std::erase_if(obstacles_, [&](const Ref<NavObstacle>& o) { return o.Get() == &obstacle || !o; });
    ++areasVersion_;
}

void Navigation::FindGatePolygons() {
    tilesWithGates_ = builder_->tilesAdded();
    for (GateState& g : gates_) {
        const NavGate* gate = g.gate.Get();
        if (!gate) continue;
        const auto& [centre, axes, half] = gate->area();
        // Half size of the upright box around the turned gate, as queryPolygons knows no rotation.
        // With half sizes 1 and 0.1 on x and z, turned 45 degrees about y, it reaches 0.707 +
        // 0.071 + 0.2, about 0.98, along both axes.
        const glm::vec3 reach = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z +
                                glm::vec3(kGateMargin);
        int count = 0;
        query_->queryPolygons(&centre.x, &reach.x, filter_.get(), polys_.data(), &count, kMaxPolys);
        g.polygons.clear();
        for (int i = 0; i < count; ++i) {
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            const dtPolyRef ref = polys_[static_cast<std::size_t>(i)];
            // Only polygons marked as gate area count; ordinary floor inside the box keeps its
            // flags.
            if (dtStatusFailed(mesh_->getTileAndPolyByRef(ref, &tile, &poly)) ||
                poly->getArea() != NavMeshBuilder::kGateArea || poly->vertCount == 0)
                continue;
            glm::vec3 middle(0.0f);
            for (int v = 0; v < poly->vertCount; ++v) middle += glm::make_vec3(&tile->verts[poly->verts[v] * 3]);
            // The transpose of a rotation is its inverse, so this is the polygon's middle in the
            // gate's own axes, where the exact box test is possible. Height gets half.y as margin,
            // which doubles the reach up and down.
            const glm::vec3 local = glm::transpose(axes) * (middle / static_cast<float>(poly->vertCount) - centre);
            if (glm::all(glm::lessThanEqual(glm::abs(local), half + glm::vec3(kGateMargin, half.y, kGateMargin))))
                g.polygons.push_back(ref);
        }
        g.shut = !gate->open();
        // setPolyFlags replaces all the flags, so walk and gate are given again each time.
        for (unsigned int ref : g.polygons)
            mesh_->setPolyFlags(
                ref, NavMeshBuilder::kWalkFlag | NavMeshBuilder::kGateFlag | (g.shut ? NavMeshBuilder::kShutFlag : 0));
    }
}

// A door opened since the last frame opens its way; agents that were held up by it plan again.
void Navigation::UpdateGates() {
    bool opened = false;
    for (GateState& g : gates_) {
        const NavGate* gate = g.gate.Get();
        // Only the step from shut to open is acted on here; otherwise a gate's state is read when
        // FindGatePolygons runs.
        if (!gate || !g.shut || !gate->open()) continue;
        g.shut = false;
        opened = true;
        for (unsigned int ref : g.polygons)
            mesh_->setPolyFlags(ref, NavMeshBuilder::kWalkFlag | NavMeshBuilder::kGateFlag);
    }
    if (!opened) return;
    // Done after the loop over the gates, since RequestMove can add tiles and so refill the
    // polygon lists being walked there. Agents that pass gates were never held up and keep their
    // path.
    for (const Ref<NavAgent>& a : agents_)
        if (NavAgent* agent = a.Get(); agent && agent->hasDestination_ && !agent->passesGates)
            RequestMove(*agent, agent->destination_);
}

double Navigation::lastBuildMilliseconds() const {
    return builder_ ? builder_->milliseconds() : 0.0;
}

// Callers make sure of Ready() first. A null filter means filter_, which crosses everything
// walkable.
bool Navigation::Locate(const glm::vec3& p, unsigned int& polygon, glm::vec3& onMesh, const dtQueryFilter* filter) {
    if (!query_) return false;
    Cover(p);
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(&p.x, kSearchExtents, filter ? filter : filter_.get(), &ref, &onMesh.x)))
        return false;
    polygon = ref;
    // Detour can report success and still find nothing within the box; the reference is then 0.
    return ref != 0;
}

bool Navigation::NearestPoint(const glm::vec3& p, glm::vec3& out) {
    unsigned int ref = 0;
    return Ready() && Locate(p, ref, out);
}

namespace {
// Detour asks for a plain function: the caller's generator state sits here for the one call.
thread_local std::uint32_t randomState = 0;
// The top 24 bits fit a float exactly, so the result runs from 0 to 16777215/16777216 and never
// reaches 1. The multiplication wraps at 32 bits by design of such a generator.
float NextRandom() {
    randomState = randomState * 1664525u + 1013904223u;
    return static_cast<float>(randomState >> 8) / static_cast<float>(1u << 24);
}
}  // namespace

bool Navigation::RandomPointAround(const glm::vec3& centre, float radius, std::uint32_t& seed, glm::vec3& out) {
    unsigned int startRef = 0;
    glm::vec3 start{0.0f};
    if (!Ready() || !Locate(centre, startRef, start, gateFilter_.get())) return false;
    randomState = seed;
    dtPolyRef ref = 0;
    const dtStatus status =
        query_->findRandomPointAroundCircle(startRef, &start.x, radius, gateFilter_.get(), NextRandom, &ref, &out.x);
    // The state goes back even when Detour finds no point, so another try with the same seed
    // variable draws other numbers. When the centre is off the mesh the seed stays as it was.
    seed = randomState;
    return dtStatusSucceed(status) && ref != 0;
}

bool Navigation::FindPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) {
    return StraightPath(from, to, *filter_, false, corners);
}

bool Navigation::FindAgentPath(const NavAgent& agent, const glm::vec3& from, const glm::vec3& to,
                               std::vector<glm::vec3>& corners) {
    return StraightPath(from, to, *FilterFor(agent), true, corners);
}

// Works in two stages: findPath gives the chain of polygons, and findStraightPath pulls a line
// through them and gives its corners. corners is emptied first, so it is empty whenever this
// returns false.
bool Navigation::StraightPath(const glm::vec3& from, const glm::vec3& to, const dtQueryFilter& filter, bool partial,
                              std::vector<glm::vec3>& corners) {
    corners.clear();
    unsigned int startRef = 0;
    unsigned int endRef = 0;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    // Both ends are located before findPath runs, because Locate can reach FindGatePolygons, which
    // writes to polys_ too.
    if (!Ready() || !Locate(from, startRef, start, &filter) || !Locate(to, endRef, end, &filter)) return false;
    int count = 0;
    query_->findPath(startRef, endRef, &start.x, &end.x, &filter, polys_.data(), &count, kMaxPolys);
    if (count == 0) return false;
    const dtPolyRef last = polys_[static_cast<std::size_t>(count - 1)];
    // When the goal cannot be reached, Detour still returns the way to the polygon it found
    // nearest to it, so the last entry tells whether the path is whole.
    if (last != endRef) {
        if (!partial) return false;
        // As far as it gets: the point of the last polygon nearest the goal.
        query_->closestPointOnPoly(last, &end.x, &end.x, nullptr);
    }
    int cornerCount = 0;
    query_->findStraightPath(&start.x, &end.x, polys_.data(), count, straight_.data(), nullptr, nullptr, &cornerCount,
                             kMaxCorners);
    for (int i = 0; i < cornerCount; ++i) {
        // Three floats per corner: corner 2 starts at index 6.
        const float* c = &straight_[static_cast<std::size_t>(i) * 3];
        corners.emplace_back(c[0], c[1], c[2]);
    }
    return cornerCount > 0;
}

// ------------------------------------------------------------------------------- the crowd

// The agent's speed and gate filter, and the crowd's size, in the crowd's parameters; true when any changed.
bool Navigation::TakeSettings(const NavAgent& agent, dtCrowdAgentParams& p) const {
    const auto filter = static_cast<unsigned char>(agent.passesGates ? kPassesGates : kStoppedByGates);
    // The whole crowd changes over together: from the ninth agent on, each gets the lower quality.
    // With a radius of 0.4 the range then drops from 4.8 to 2.4.
    const unsigned char avoidance = agents_.size() > kLargeCrowd ? kLowAvoidance : kMediumAvoidance;
    // A large crowd also looks for fewer neighbours, as near as it steers round.
    const float range = agent.radius * (avoidance == kLowAvoidance ? 6.0f : 12.0f);
    // Comparing for equality is sound here, as the stored values were copied from these same
    // numbers.
    if (p.maxSpeed == agent.speed && p.queryFilterType == filter && p.obstacleAvoidanceType == avoidance &&
        p.collisionQueryRange == range)
        return false;
    p.maxSpeed = agent.speed;
    p.queryFilterType = filter;
    p.obstacleAvoidanceType = avoidance;
    p.collisionQueryRange = range;
    return true;
}

void Navigation::PlaceInCrowd(NavAgent& agent) {
    if (!crowd_) return;
    dtCrowdAgentParams p{};
    p.radius = agent.radius;
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.pathOptimizationRange = agent.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.separationWeight = 2.0f;
    // p is zeroed above, and this fills in speed, filter, avoidance and range, so addAgent must
    // come after it.
    TakeSettings(agent, p);
    const glm::vec3 at = agent.transform().position();
    // addAgent can only attach the agent to a polygon that exists, so the tiles around it are
    // built first.
    Cover(at);
    agent.crowdIndex_ = crowd_->addAgent(&at.x, &p);
    agent.placedAt_ = at;
    // With all kMaxAgents slots taken the index stays -1 and the agent is skipped each frame; it
    // is tried again at the next rebuild.
    if (agent.crowdIndex_ < 0) {
        Debug::LogError("Navigation: '" + agent.gameObject().name + "' finds no room in the crowd");
        return;
    }
    if (agent.hasDestination_) RequestMove(agent, agent.destination_);
}

void Navigation::AddAgent(NavAgent& agent) {
    agents_.push_back(&agent);
    // A first build places every agent, this one included.
    if (Ready() && agent.crowdIndex_ < 0) PlaceInCrowd(agent);
}

void Navigation::RemoveAgent(NavAgent& agent) {
    // The slot is given back first, while the index is still known.
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    std::erase_if(agents_, [&](const Ref<NavAgent>& a) { return a.Get() == &agent || !a; });
}

bool Navigation::RequestMove(NavAgent& agent, const glm::vec3& destination) {
    unsigned int ref = 0;
    glm::vec3 onMesh{0.0f};
    // Ready() must be asked first: a rebuild inside it gives the agent a new crowdIndex_. A failed
    // request also clears hasDestination_, so a rebuild or an opened gate does not repeat it.
    if (!Ready() || agent.crowdIndex_ < 0 || !Locate(destination, ref, onMesh, FilterFor(agent))) {
        agent.hasDestination_ = false;
        return false;
    }
    crowd_->requestMoveTarget(agent.crowdIndex_, ref, &onMesh.x);
    // Keeps the point on the mesh rather than the one asked for, so later requests start from a
    // place known to be walkable.
    agent.destination_ = onMesh;
    agent.hasDestination_ = true;
    return true;
}

void Navigation::StopAgent(NavAgent& agent) {
    // hasDestination_ is not touched here; an agent that still has it set is sent on its way again
    // by a rebuild or an opened gate.
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->resetMoveTarget(agent.crowdIndex_);
}

void Navigation::Update(float dt) {
    // Ready() stands last, so neither a level without agents nor a paused clock causes a build.
    if (agents_.empty() || dt <= 0.0f || !Ready()) return;
    // Gates come before the crowd's step, so an agent held up by a door can use the new way this
    // frame.
    UpdateGates();
    for (const Ref<NavAgent>& a : agents_) {
        NavAgent* agent = a.Get();
        if (!agent || agent->crowdIndex_ < 0) continue;
        const glm::vec3 at = agent->transform().position();
        // placedAt_ is what the crowd last wrote, so a larger distance can only come from outside.
        // Smaller shifts are overwritten by the crowd's position below.
        if (glm::length(at - agent->placedAt_) > kWarpDistance) {  // moved by code: start from there
            crowd_->removeAgent(agent->crowdIndex_);
            PlaceInCrowd(*agent);
            if (agent->crowdIndex_ < 0) continue;
        }
        // A copy of the current parameters: TakeSettings changes four of them and the rest go back
        // as they were.
        dtCrowdAgentParams p = crowd_->getAgent(agent->crowdIndex_)->params;
        if (TakeSettings(*agent, p)) {
            crowd_->updateAgentParameters(agent->crowdIndex_, &p);
        }
    }
    crowd_->update(dt, nullptr);
    for (const Ref<NavAgent>& a : agents_) {
        NavAgent* agent = a.Get();
        if (!agent || agent->crowdIndex_ < 0) continue;
        const dtCrowdAgent* c = crowd_->getAgent(agent->crowdIndex_);
        if (!c || !c->active) continue;
        Transform& t = agent->transform();
        const glm::vec3 position(c->npos[0], c->npos[1], c->npos[2]);
        t.SetPosition(position);
        agent->placedAt_ = position;
        agent->velocity_ = glm::vec3(c->vel[0], c->vel[1], c->vel[2]);
        agent->partial_ = c->partial;
        const glm::vec2 flat(c->vel[0], c->vel[2]);
        // Below 0.05 m/s the direction is mostly noise, so the agent keeps the way it faces.
        if (glm::length(flat) < 0.05f) continue;
        // Turn towards the way it walks, at most angularSpeed a second.
        const float want = glm::degrees(std::atan2(flat.x, flat.y));
        const float have = t.eulerAngles().y;
        // Brings the turn into -180 to 180, so it goes the short way round: from 170 to -170 is
        // +20, not -340. At 360 degrees a second and a dt of 0.02 the step is 7.2, giving 177.2
        // this frame.
        const float diff = std::remainder(want - have, 360.0f);
        const float step = agent->angularSpeed * dt;
        t.SetRotation(EulerDegrees({0.0f, have + std::clamp(diff, -step, step), 0.0f}));
    }
}

}  // namespace engine
