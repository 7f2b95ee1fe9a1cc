#pragma once
// The finish of a level's rooms, laid from its floor plan: along every wall face that borders a
// walkable cell, the strips of its wing (skirting, a tiled or panelled lower wall, a rail, a cornice,
// pipes), merged over a straight run of faces so a long wall costs one box per strip, closed round
// the corners a wall turns; runners down narrow corridors. None of it is solid: the walls stay the
// colliders. The same plan gives the same finish every time.
#include <cstdint>
#include <vector>

#include "platform/sceneio/FloorPlan.h"
#include "platform/sceneio/WingStyle.h"

namespace engine {

class SurfaceTrim {
public:
    enum class Cell : std::uint8_t { Other, Wall, Floor };
    // What the builder knows of each cell, row by row from the north-west corner.
    struct Grid {
        int rows = 0, columns = 0;
        float cell = 2.0f, height = 3.0f;
        std::vector<Cell> cells;
        std::vector<float> level;           // a floor's surface, a wall's top
        std::vector<std::uint8_t> covered;  // a ceiling above the cell

        Cell At(int r, int c) const;
        float Level(int r, int c) const { return level[Index(r, c)]; }
        bool Covered(int r, int c) const { return covered[Index(r, c)] != 0; }
        std::size_t Index(int r, int c) const { return static_cast<std::size_t>(r * columns + c); }
    };

    // Appends the wing's finish for the plan to `out`, colours as the style writes them.
    static void Lay(const Grid& grid, const WingStyle& wing, std::vector<FloorPlan::Block>& out);
};

}  // namespace engine
