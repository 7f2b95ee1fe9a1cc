#pragma once
// The pictures behind the level's materials, made from noise and a few shapes, never loaded: for each
// family a colour image and a surface image (the bumps as a normal map, +x along the image's rows and
// +y up it, as glTF writes them, and in alpha how glossy each texel is), and for the marks on the
// walls (stains, cracks, scratches, handprints, writing) one strip of cells whose alpha is the mark.
// What the lit pass reads of a family is both packed into one image, so a texel costs one fetch: its
// shade along the family's ramp of colour, the normal's x and y, the gloss.
#include <cstdint>
#include <vector>

namespace engine {

// Glint is plain to look at but its glow catches the light now and then (a key, a rosary). Decal is
// a mark laid over a wall or a floor. Flame and Smoke are not surfaces: they are drawn after the
// rooms, blended over them, moving.
enum class MaterialFamily {
    Plaster,
    Tiles,
    Metal,
    Wood,
    Blood,
    Plain,
    Glint,
    Brick,
    Stone,
    CeilingTiles,
    Carpet,
    Panelling,
    Decal,
    Flame,
    Smoke
};

struct MaterialImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> color;    // RGBA rows
    std::vector<std::uint8_t> surface;  // normal in RGB, gloss in A
    // Shade (0 at the ramp's dark end, 1 at its light end), normal x, normal y, gloss; and the ramp:
    // the straight line through colour space the family's colours lie nearest.
    std::vector<std::uint8_t> packed;
    float dark[3] = {0, 0, 0}, light[3] = {1, 1, 1};
};

class MaterialImages {
public:
    static constexpr int kSize = 128;      // a family's image, a side; a decal's cell
    static constexpr int kDecalCells = 5;  // the order of DecalKind

    // The same every time for the same family.
    static MaterialImage Generate(MaterialFamily family);
};

}  // namespace engine
