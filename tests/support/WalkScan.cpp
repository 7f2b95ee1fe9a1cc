/*
 * Builds a graph of the places a body can stand and searches it for floors that lose the player.
 * The constructor gathers the solid boxes first, because the nodes come from sampling those boxes
 * down a vertical line at each cell's centre. Faults then walks outward from the spawn through
 * Step, noting where each landing was entered from, and follows those notes backward from the
 * exit. Step samples the boxes again close to the shared edge, then snaps its landing to a node of
 * the next cell.
 */
#include "tests/support/WalkScan.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace testsupport {
namespace {

constexpr float kInside = 0.15f;  // how far inside a cell its edge is looked at
// Added to the step height, so a rise of exactly 0.3 m still passes despite rounding: the real
// limit is 0.32 m.
constexpr float kClimbSlack = 0.02f;

std::string Metres(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f m", static_cast<double>(v));
    return text;
}

glm::vec3 PositionOf(const nlohmann::json& object) {
    const auto& p = object.at("transform").at("position");
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

}  // namespace

WalkScan::WalkScan(const std::vector<const engine::FloorPlan*>& plans) {
    // Needs at least one plan; the first one's cell size serves for all of them.
    cell_ = plans.front()->cell;
    for (const engine::FloorPlan* plan : plans) {
        rows_ = std::max(rows_, plan->rows);
        columns_ = std::max(columns_, plan->columns);
        for (const engine::FloorPlan::Block& b : plan->blocks)
            if (b.solid)
                boxes_.push_back(
                    {glm::inverse(glm::mat3_cast(engine::EulerDegrees(b.rotation))), b.centre, b.size * 0.5f});
        // A locked door's leaf stays shut: its gap is as good as wall.
        auto lockDoor = [&](const nlohmann::json& o) {
            if (o.value("use", "") != "LockDoor") return;
            const glm::vec3 at = PositionOf(o);
            // Rows grow toward negative z, hence the two sign changes. With 2 m cells, x = 3.1 and
            // z = -4.5 give column 1, row 2 and the centre (3, -5).
            const glm::vec3 centre{(std::floor(at.x / cell_) + 0.5f) * cell_, at.y + 1.1f,
                                   -(std::floor(-at.z / cell_) + 0.5f) * cell_};
            boxes_.push_back({glm::mat3(1.0f), centre, glm::vec3(cell_ * 0.5f, 1.1f, cell_ * 0.5f)});
        };
        for (const auto& o : plan->placed) lockDoor(o);
        for (const auto& o : plan->objects) lockDoor(o);
    }
    nodesOfCell_.resize(static_cast<std::size_t>(rows_ * columns_));
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            for (const float h :
                 SurfacesAt((static_cast<float>(c) + 0.5f) * cell_, -(static_cast<float>(r) + 0.5f) * cell_)) {
                nodesOfCell_[static_cast<std::size_t>(r * columns_ + c)].push_back(static_cast<int>(nodes_.size()));
                nodes_.push_back({r, c, h});
            }
    // Runs after the nodes exist, since NodeOf picks among them. A missing object, or one whose
    // cell has no surface, leaves -1 for Faults to report.
    for (const auto& o : plans.front()->objects) {
        if (o.value("name", "") == "Spawn") spawn_ = NodeOf(o);
        if (o.value("name", "") == "Exit") exit_ = NodeOf(o);
    }
}

// The solids a vertical line through (x, z) passes through, merged where they touch.
std::vector<WalkScan::Span> WalkScan::SpansAt(float x, float z) const {
    std::vector<Span> spans;
    for (const Box& b : boxes_) {
        // The line starts at y = 0 and a rotation keeps lengths, so distances along it in the
        // box's own axes are world heights.
        const glm::vec3 origin = b.toLocal * (glm::vec3(x, 0.0f, z) - b.centre);
        const glm::vec3 up = b.toLocal * glm::vec3(0.0f, 1.0f, 0.0f);
        float low = -1e9f, high = 1e9f;
        bool hit = true;
        for (int i = 0; i < 3 && hit; ++i) {
            // The line runs parallel to this pair of faces: dividing would blow up, and it either
            // lies between them or misses the box.
            if (std::abs(up[i]) < 1e-6f) {
                hit = std::abs(origin[i]) <= b.half[i];
                continue;
            }
            // An upright box centred at y = 1 with half height 0.5 gives 0.5 and 1.5. A turned box
            // can swap the two, so the min and max below sort them.
            const float a = (-b.half[i] - origin[i]) / up[i];
            const float d = (b.half[i] - origin[i]) / up[i];
            low = std::max(low, std::min(a, d));
            high = std::min(high, std::max(a, d));
            hit = low <= high;
        }
        if (hit) spans.push_back({low, high});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.bottom < b.bottom; });
    std::vector<Span> merged;
    for (const Span& s : spans) {
        // Relies on the sort by bottom. A floor from -0.2 to 0 and a block from 0.01 to 0.5 become
        // one solid, so no surface is left between them.
        if (!merged.empty() && s.bottom <= merged.back().top + 0.02f)
            merged.back().top = std::max(merged.back().top, s.top);
        else
            merged.push_back(s);
    }
    return merged;
}

// The tops a body fits on: solid underfoot and headroom above.
std::vector<float> WalkScan::SurfacesAt(float x, float z) const {
    const std::vector<Span> spans = SpansAt(x, z);
    std::vector<float> out;
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (i + 1 == spans.size() || spans[i + 1].bottom - spans[i].top >= kHeadroom) out.push_back(spans[i].top);
    return out;
}

int WalkScan::NodeAt(int row, int column, float height) const {
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return -1;
    int best = -1;
    // Nodes were added from the lowest up, so a tie keeps the lower one. A cell without nodes
    // gives -1.
    for (const int n : nodesOfCell_[static_cast<std::size_t>(row * columns_ + column)])
        if (best < 0 || std::abs(nodes_[n].height - height) < std::abs(nodes_[best].height - height)) best = n;
    return best;
}

int WalkScan::NodeOf(const nlohmann::json& object) const {
    const glm::vec3 p = PositionOf(object);
    return NodeAt(static_cast<int>(std::floor(-p.z / cell_)), static_cast<int>(std::floor(p.x / cell_)), p.y);
}

// From a node's cell across one edge: looked at just either side of the edge's middle, the body
// climbs what is at most a step above it and drops onto the highest thing below.
WalkScan::Move WalkScan::Step(const Node& from, int dRow, int dColumn) const {
    const float cx = (static_cast<float>(from.column) + 0.5f) * cell_;
    const float cz = -(static_cast<float>(from.row) + 0.5f) * cell_;
    const glm::vec3 dir(static_cast<float>(dColumn), 0.0f, -static_cast<float>(dRow));
    const glm::vec3 edge = glm::vec3(cx, 0.0f, cz) + dir * (cell_ * 0.5f);
    const glm::vec3 here = edge - dir * kInside, there = edge + dir * kInside;
    // The node's height was taken at the cell's centre; on a slope the floor by the edge differs,
    // so the nearest surface there replaces it.
    float feet = from.height;
    float nearest = 1e9f;
    for (const float h : SurfacesAt(here.x, here.z))
        if (std::abs(h - from.height) < nearest) nearest = std::abs(h - from.height), feet = h;
    Move move;
    // With feet at 0, a block up to 0.3 passes and one up to 0.5 blocks; a beam starting at 1.7
    // blocks and one at 1.75 does not.
    for (const Span& s : SpansAt(there.x, there.z))
        if (s.bottom < feet + kHeadroom && s.top > feet + kStep + kClimbSlack) move.blocked = true;
    if (move.blocked) return move;
    float landing = -1e9f;
    for (const float h : SurfacesAt(there.x, there.z))
        if (h <= feet + kStep + kClimbSlack) landing = std::max(landing, h);
    // The target also stays -1 when the next cell is off the grid or has no node at its centre.
    if (landing > -1e9f) move.to = NodeAt(from.row + dRow, from.column + dColumn, landing);
    return move;
}

std::vector<WalkScan::Fault> WalkScan::Faults() const {
    std::vector<Fault> faults;
    if (spawn_ < 0 || exit_ < 0) return {{0, 0, "the level has no Spawn or no Exit on a floor"}};
    constexpr int kRow[4] = {-1, 1, 0, 0}, kColumn[4] = {0, 0, -1, 1};
    std::vector<std::vector<int>> cameFrom(nodes_.size());
    std::vector<bool> reached(nodes_.size(), false);
    std::deque<int> open{spawn_};
    reached[static_cast<std::size_t>(spawn_)] = true;
    while (!open.empty()) {
        const Node& n = nodes_[static_cast<std::size_t>(open.front())];
        const int at = open.front();
        open.pop_front();
        for (int k = 0; k < 4; ++k) {
            const Move m = Step(n, kRow[k], kColumn[k]);
            if (m.blocked) continue;
            if (m.to < 0) {
                faults.push_back({n.row + kRow[k], n.column + kColumn[k],
                                  "the floor at row " + std::to_string(n.row) + ", column " + std::to_string(n.column) +
                                      " (" + Metres(n.height) + ") runs off into nothing here"});
                continue;
            }
            // Noted even when the node was reached before, because the backward search needs every
            // way in, not just the first.
            cameFrom[static_cast<std::size_t>(m.to)].push_back(at);
            if (!reached[static_cast<std::size_t>(m.to)]) {
                reached[static_cast<std::size_t>(m.to)] = true;
                open.push_back(m.to);
            }
        }
    }
    // Back from the exit over the same moves: whatever the body reaches but this does not is a trap.
    std::vector<bool> leads(nodes_.size(), false);
    open = {exit_};
    leads[static_cast<std::size_t>(exit_)] = true;
    while (!open.empty()) {
        const int at = open.front();
        open.pop_front();
        for (const int prev : cameFrom[static_cast<std::size_t>(at)])
            if (!leads[static_cast<std::size_t>(prev)]) {
                leads[static_cast<std::size_t>(prev)] = true;
                open.push_back(prev);
            }
    }
    // An unreached exit has no noted ways in, so every reached floor is then listed as a pit too.
    if (!reached[static_cast<std::size_t>(exit_)])
        faults.push_back({nodes_[exit_].row, nodes_[exit_].column, "the exit cannot be reached from the spawn"});
    for (std::size_t n = 0; n < nodes_.size(); ++n)
        if (reached[n] && !leads[n])
            faults.push_back({nodes_[n].row, nodes_[n].column,
                              "a pit: the body gets onto this floor (" + Metres(nodes_[n].height) +
                                  ") and can never climb back out to the exit"});
    return faults;
}

}  // namespace testsupport
