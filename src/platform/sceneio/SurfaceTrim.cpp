#include "platform/sceneio/SurfaceTrim.h"

#include <cmath>

namespace engine {
namespace {

using Cell = SurfaceTrim::Cell;
using Grid = SurfaceTrim::Grid;

constexpr float kRunnerWidth = 0.45f;  // of a cell
constexpr float kRunnerInset = 0.3f;   // metres short of the corridor's ends
constexpr float kRunnerThickness = 0.012f;

// One side of a cell: where its wall neighbour lies and which way a run of such sides goes.
struct Side {
    int dr, dc;  // towards the wall
    int sr, sc;  // along the run
};
constexpr Side kSides[] = {{-1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}, {0, -1, 1, 0}};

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
}

}  // namespace engine
