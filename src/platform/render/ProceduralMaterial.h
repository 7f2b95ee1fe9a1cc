#pragma once
// The surfaces of the halls, made from noise at start-up instead of downloaded art: stained
// plaster, tiles, rusted metal, wood and blood. Each is a small tiling RGBA image that multiplies
// a shape's colour; a name the generator does not know gets a faint grain of its own.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct ProceduralMaterial {
    static constexpr int kSize = 128;
    int size = kSize;
    std::vector<std::uint8_t> rgba;  // size × size pixels, tiling on both axes

    // The same name always gives the same image.
    static ProceduralMaterial Generate(std::string_view name);
};

}  // namespace engine
