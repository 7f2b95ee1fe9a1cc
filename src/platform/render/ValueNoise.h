#pragma once
// Repeatable value noise for the procedural images: a lattice of hashed values, smoothly blended,
// wrapping at a period so the images tile without seams.
#include <vector>

namespace engine {

class ValueNoise {
public:
    // 0…1, the same for the same lattice point and seed.
    static float Hash(int x, int y, int seed);
    // 0…1 at (x, y) in lattice cells, repeating every `period` cells on both axes.
    static float Tiling(float x, float y, int period, int seed);
    // Tiling noise sampled at the centres of a `size` x `size` image with lattice cells
    // `cellPixels` across (`size` a whole number of cells), row by row: the lattice is hashed once.
    static std::vector<float> Image(int size, int cellPixels, int seed);
};

}  // namespace engine
