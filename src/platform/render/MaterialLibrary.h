#pragma once
// The level's surfaces as procedural textures, generated once when the renderer starts and kept
// for its life: no art is loaded. A shape's material name picks one of a few families (see
// docs/rendering.md); its colour tints the texture, which carries the grain, stains and seams.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/MaterialImages.h"

namespace engine {

struct MaterialLook {
    // GL texture name: a surface's packed image (shade, normal, gloss); a mark's or a flame's colour.
    std::uint32_t texture = 0;
    float metresPerRepeat = 1.0f;
    float shine = 0.0f;                    // 0 matt … 1 wet
    std::array<float, 3> dark{}, light{};  // the packed shade's ramp of colour
};

class MaterialLibrary {
public:
    static constexpr int kFamilies = 15;
    static constexpr int kTextureSize = MaterialImages::kSize;

    MaterialLibrary();
    ~MaterialLibrary();
    MaterialLibrary(const MaterialLibrary&) = delete;
    MaterialLibrary& operator=(const MaterialLibrary&) = delete;

    // Unknown and empty names are plain.
    static MaterialFamily FamilyOf(std::string_view material);
    // A mark's cell in the decal strip (a stain when the name is none of them).
    static int DecalCell(std::string_view material);
    // Drawn blended over the lit rooms, neither hiding nor shading what lies behind.
    static constexpr bool Blended(MaterialFamily family) {
        return family == MaterialFamily::Flame || family == MaterialFamily::Smoke;
    }
    // Laid over the lit surfaces, lit as they are, neither in the depth nor in the shadow.
    static constexpr bool Overlaid(MaterialFamily family) { return family == MaterialFamily::Decal; }
    const MaterialLook& Look(MaterialFamily family) const { return looks_[static_cast<int>(family)]; }
    // A family's texture as 8-bit RGBA rows, the same every time.
    static std::vector<std::uint8_t> Generate(MaterialFamily family);

private:
    std::array<MaterialLook, kFamilies> looks_{};
};

}  // namespace engine
