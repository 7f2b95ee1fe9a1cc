#include "platform/sceneio/SurfaceTrim.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

using Cell = SurfaceTrim::Cell;
using Grid = SurfaceTrim::Grid;

constexpr float kRunnerWidth = 0.45f;  // of a cell
constexpr float kRunnerInset = 0.3f;   // metres short of the corridor's ends
constexpr float kRunnerThickness = 0.012f;
// How often a wall face's cell or a floor cell carries a mark.
constexpr float kWallMarks = 0.12f, kFloorMarks = 0.04f;
constexpr float kMarkGap = 0.004f, kMarkThickness = 0.002f;  // off what it lies on, and how thin

// What a mark is like: its size (width, height, and how much either may grow), how high its middle
// may sit above the floor, its colour.
struct MarkLook {
    float width, height, grow;
    float lowest, highest;
    Color color;
};
constexpr MarkLook kMarkLooks[] = {
    {0.8f, 0.7f, 0.5f, 0.6f, 1.6f, {0.29f, 0.235f, 0.157f, 1.0f}},    // stain
    {0.6f, 0.6f, 0.4f, 1.4f, 2.2f, {0.11f, 0.1f, 0.094f, 1.0f}},      // crack
    {0.45f, 0.55f, 0.1f, 1.0f, 1.5f, {0.16f, 0.14f, 0.125f, 1.0f}},   // scratches
    {0.2f, 0.23f, 0.03f, 1.1f, 1.6f, {0.235f, 0.055f, 0.04f, 1.0f}},  // handprint
    {1.3f, 0.45f, 0.2f, 1.6f, 1.9f, {0.29f, 0.047f, 0.031f, 1.0f}},   // writing
};

// 0…1, the same for the same cell, side and purpose.
float Hash(int r, int c, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(r) * 73856093u ^ static_cast<std::uint32_t>(c) * 19349663u ^
                      static_cast<std::uint32_t>(salt) * 83492791u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// One side of a cell: where its wall neighbour lies and which way a run of such sides goes.
struct Side {
    int dr, dc;  // towards the wall
    int sr, sc;  // along the run
};
constexpr Side kSides[] = {{-1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}, {0, -1, 1, 0}};

int SideIndex(const Side& side) {
    return static_cast<int>(&side - kSides);
}

// A straight run of wall faces seen from the floor cells in front of them.
struct Run {
    const Side* side;
    int r0, c0, length;
    float floor, wallTop;
    bool covered;
    bool openStart, openEnd;  // the wall turns away at that end: the strips wrap its corner
};

FloorPlan::Block Strip(const char* part, const glm::vec3& centre, const glm::vec3& size, const Color& color,
                       const char* material) {
    FloorPlan::Block b;
    b.part = part;
    b.centre = centre;
    b.size = size;
    b.color = color;
    b.material = material;
    b.solid = false;
    return b;
}

class Layer {
public:
    Layer(const Grid& grid, const WingStyle& wing, std::vector<FloorPlan::Block>& out)
        : g_(grid), wing_(wing), out_(out) {}

    void Walls() {
        for (const Side& side : kSides)
            for (int r = 0; r < g_.rows; ++r)
                for (int c = 0; c < g_.columns; ++c) {
                    if (!Faces(side, r, c) || Faces(side, r - side.sr, c - side.sc, r, c)) continue;
                    int n = 1;
                    while (Faces(side, r + n * side.sr, c + n * side.sc, r, c)) ++n;
                    Lay(Run{&side, r, c, n, g_.Level(r, c), g_.Level(r + side.dr, c + side.dc), g_.Covered(r, c),
                            Turns(side, r - side.sr, c - side.sc), Turns(side, r + n * side.sr, c + n * side.sc)});
                }
    }

    // Now and then a stain on the floor.
    void FloorMarks() {
        if (wing_.decals.empty()) return;
        for (int r = 0; r < g_.rows; ++r)
            for (int c = 0; c < g_.columns; ++c) {
                if (At(r, c) != Cell::Floor || Hash(r, c, 7) >= kFloorMarks) continue;
                const float size = g_.cell * (0.5f + 0.3f * Hash(r, c, 8));
                const glm::vec3 centre{(static_cast<float>(c) + 0.3f + 0.4f * Hash(r, c, 9)) * g_.cell,
                                       g_.Level(r, c) + kMarkGap,
                                       -(static_cast<float>(r) + 0.3f + 0.4f * Hash(r, c, 10)) * g_.cell};
                FloorPlan::Block mark = Strip("Mark", centre, {size, size, kMarkThickness}, kMarkLooks[0].color,
                                              DecalMaterial(DecalKind::Stain));
                mark.rotation = {90.0f, Hash(r, c, 11) < 0.5f ? 0.0f : 90.0f, 0.0f};
                out_.push_back(std::move(mark));
            }
    }

    void Runners() {
        if (!wing_.runner) return;
        for (const bool alongColumns : {false, true}) {
            const int sr = alongColumns ? 1 : 0, sc = alongColumns ? 0 : 1;
            for (int r = 0; r < g_.rows; ++r)
                for (int c = 0; c < g_.columns; ++c) {
                    if (!Corridor(r, c, sr, sc) || Corridor(r - sr, c - sc, sr, sc, r, c)) continue;
                    int n = 1;
                    while (Corridor(r + n * sr, c + n * sc, sr, sc, r, c)) ++n;
                    if (n < 2) continue;
                    const float length = static_cast<float>(n) * g_.cell - 2.0f * kRunnerInset;
                    const float width = kRunnerWidth * g_.cell;
                    const float half = 0.5f * static_cast<float>(n);
                    const glm::vec3 mid{(static_cast<float>(c) + (alongColumns ? 0.5f : half)) * g_.cell,
                                        g_.Level(r, c) + 0.5f * kRunnerThickness,
                                        -(static_cast<float>(r) + (alongColumns ? half : 0.5f)) * g_.cell};
                    const glm::vec3 size = alongColumns ? glm::vec3(width, kRunnerThickness, length)
                                                        : glm::vec3(length, kRunnerThickness, width);
                    out_.push_back(Strip("Runner", mid, size, wing_.runnerColor, "carpet"));
                }
        }
    }

private:
    bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < g_.rows && c < g_.columns; }
    Cell At(int r, int c) const { return Inside(r, c) ? g_.At(r, c) : Cell::Other; }

    // Cell (r, c) is floor with a wall rising above it on `side`.
    bool Faces(const Side& side, int r, int c) const {
        return At(r, c) == Cell::Floor && At(r + side.dr, c + side.dc) == Cell::Wall &&
               g_.Level(r + side.dr, c + side.dc) > g_.Level(r, c);
    }
    // The same, and it continues the run that started at (r0, c0): same floor, wall and ceiling.
    bool Faces(const Side& side, int r, int c, int r0, int c0) const {
        return Faces(side, r, c) && g_.Level(r, c) == g_.Level(r0, c0) &&
               g_.Level(r + side.dr, c + side.dc) == g_.Level(r0 + side.dr, c0 + side.dc) &&
               g_.Covered(r, c) == g_.Covered(r0, c0);
    }
    // Past the end of a run at (r, c): the wall stops and the floor goes on round its corner.
    bool Turns(const Side& side, int r, int c) const {
        return At(r, c) != Cell::Wall && At(r + side.dr, c + side.dc) == Cell::Floor;
    }

    // A floor cell walled on both sides across the way (sr, sc) runs: a corridor.
    bool Corridor(int r, int c, int sr, int sc) const {
        return At(r, c) == Cell::Floor && At(r - sc, c - sr) == Cell::Wall && At(r + sc, c + sr) == Cell::Wall;
    }
    // The same, on the floor of the corridor cell (r0, c0).
    bool Corridor(int r, int c, int sr, int sc, int r0, int c0) const {
        return Corridor(r, c, sr, sc) && g_.Level(r, c) == g_.Level(r0, c0);
    }

    // Sparse marks on the run's faces, cell by cell, lying on whatever strip stands out furthest there.
    void Marks(const Run& run, const glm::vec3& inward, float plane) {
        const Side& s = *run.side;
        const float cell = g_.cell;
        const float ceiling = run.covered ? std::min(run.wallTop, g_.height) : run.wallTop;
        for (int k = 0; k < run.length; ++k) {
            const int r = run.r0 + k * s.sr, c = run.c0 + k * s.sc, salt = SideIndex(s) * 16;
            if (Hash(r, c, salt) >= kWallMarks) continue;
            const DecalKind kind = wing_.decals[static_cast<std::size_t>(Hash(r, c, salt + 1) * 0.999f *
                                                                         static_cast<float>(wing_.decals.size()))];
            const MarkLook& look = kMarkLooks[static_cast<int>(kind)];
            const float grow = look.grow * Hash(r, c, salt + 2);
            const float width = std::min(look.width + grow, 0.8f * cell), height = look.height + grow;
            float middle = run.floor + look.lowest + (look.highest - look.lowest) * Hash(r, c, salt + 3);
            middle = std::min(middle, ceiling - 0.05f - 0.5f * height);
            if (middle - 0.5f * height < run.floor + 0.02f) continue;
            float out = 0.0f;
            for (const TrimStrip& strip : wing_.strips) {
                const float bottom = strip.fromCeiling ? g_.height - strip.top : run.floor + strip.bottom;
                const float top = strip.fromCeiling ? g_.height - strip.bottom : run.floor + strip.top;
                if (!strip.pipe && bottom < middle + 0.5f * height && top > middle - 0.5f * height &&
                    top <= run.wallTop)
                    out = std::max(out, strip.depth);
            }
            const float along = (static_cast<float>(s.sc != 0 ? c : r) + 0.3f + 0.4f * Hash(r, c, salt + 4)) * cell;
            glm::vec3 centre = s.sc != 0 ? glm::vec3(along, middle, plane) : glm::vec3(plane, middle, -along);
            centre += inward * (out + kMarkGap);
            FloorPlan::Block mark =
                Strip("Mark", centre, {width, height, kMarkThickness}, look.color, DecalMaterial(kind));
            if (s.sc == 0) mark.rotation = {0.0f, 90.0f, 0.0f};
            out_.push_back(std::move(mark));
        }
    }

    void Lay(const Run& run) {
        const Side& s = *run.side;
        const float cell = g_.cell;
        // The face's plane and the way into the room, across the run; the run's extent along it.
        const bool alongX = s.sc != 0;
        const glm::vec3 inward =
            alongX ? glm::vec3(0, 0, static_cast<float>(s.dr)) : glm::vec3(-static_cast<float>(s.dc), 0, 0);
        const float plane = alongX ? -(static_cast<float>(run.r0) + (s.dr < 0 ? 0.0f : 1.0f)) * cell
                                   : (static_cast<float>(run.c0) + (s.dc > 0 ? 1.0f : 0.0f)) * cell;
        const float from = alongX ? static_cast<float>(run.c0) * cell : -static_cast<float>(run.r0) * cell;
        const float step = alongX ? cell : -cell;
        const float to = from + step * static_cast<float>(run.length);
        for (const TrimStrip& strip : wing_.strips) {
            float bottom = run.floor + strip.bottom, top = run.floor + strip.top;
            if (strip.fromCeiling) {
                if (!run.covered || run.wallTop < g_.height) continue;
                bottom = g_.height - strip.top;
                top = g_.height - strip.bottom;
            }
            if (top > run.wallTop || (run.covered && top > g_.height)) continue;
            if (strip.pipe && run.length < 2) continue;
            // Wrapped round a corner the wall turns, so the strips of its two faces meet.
            const float a = from - (run.openStart ? strip.depth : 0.0f) * (step > 0 ? 1.0f : -1.0f);
            const float b = to + (run.openEnd ? strip.depth : 0.0f) * (step > 0 ? 1.0f : -1.0f);
            const float length = std::abs(b - a), mid = 0.5f * (a + b);
            const float out = strip.pipe ? strip.depth : 0.5f * strip.depth;
            glm::vec3 centre =
                alongX ? glm::vec3(mid, 0.5f * (bottom + top), plane) : glm::vec3(plane, 0.5f * (bottom + top), mid);
            centre += inward * out;
            const float thick = strip.pipe ? top - bottom : strip.depth;
            glm::vec3 size = alongX ? glm::vec3(length, top - bottom, thick) : glm::vec3(thick, top - bottom, length);
            FloorPlan::Block block = Strip(strip.part, centre, size, strip.color, strip.material);
            if (strip.pipe) {
                block.shape = "cylinder";
                block.size = {top - bottom, length, top - bottom};
                block.rotation = alongX ? glm::vec3(0, 0, 90) : glm::vec3(90, 0, 0);
            }
            out_.push_back(std::move(block));
        }
        if (!wing_.decals.empty()) Marks(run, inward, plane);
    }

    const Grid& g_;
    const WingStyle& wing_;
    std::vector<FloorPlan::Block>& out_;
};

}  // namespace

Cell SurfaceTrim::Grid::At(int r, int c) const {
    return cells[Index(r, c)];
}

void SurfaceTrim::Lay(const Grid& grid, const WingStyle& wing, std::vector<FloorPlan::Block>& out) {
    Layer layer(grid, wing, out);
    layer.Walls();
    layer.Runners();
    layer.FloorMarks();
}

}  // namespace engine
