/*
 * Matches a shape's material name to a family and holds one GL texture and look per family. The
 * constructor generates and uploads every family's image and fills looks_; from then on Look is a
 * plain array read. A family's enum value is its index in both looks_ and kScaleAndShine, so the
 * enum, kFamilies and that table must change together. The constructor and destructor call the GL
 * and need its context current, while the name lookups only scan constant tables.
 */
#include "platform/render/MaterialLibrary.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/ValueNoise.h"

namespace engine {
namespace {

// Several names may share a family, and a name absent here becomes Plain, which is why Plain has
// no row of its own.
constexpr std::pair<std::string_view, MaterialFamily> kNames[] = {
    {"plaster", MaterialFamily::Plaster},  {"wallpaper", MaterialFamily::Plaster},
    {"concrete", MaterialFamily::Plaster}, {"asphalt", MaterialFamily::Plaster},
    {"tar", MaterialFamily::Plaster},      {"grass", MaterialFamily::Plaster},
    {"linen", MaterialFamily::Plaster},    {"tiles", MaterialFamily::Tiles},
    {"lino", MaterialFamily::Tiles},       {"enamel", MaterialFamily::Tiles},
    {"rust", MaterialFamily::Metal},       {"iron", MaterialFamily::Metal},
    {"steel", MaterialFamily::Metal},      {"pipe", MaterialFamily::Metal},
    {"shelves", MaterialFamily::Metal},    {"metal", MaterialFamily::Metal},
    {"wood", MaterialFamily::Wood},        {"blood", MaterialFamily::Blood},
    {"brick", MaterialFamily::Brick},      {"stone", MaterialFamily::Stone},
    {"flagstone", MaterialFamily::Stone},  {"ceiling-tiles", MaterialFamily::CeilingTiles},
    {"carpet", MaterialFamily::Carpet},    {"panelling", MaterialFamily::Panelling},
    {"stain", MaterialFamily::Decal},      {"crack", MaterialFamily::Decal},
    {"scratches", MaterialFamily::Decal},  {"handprint", MaterialFamily::Decal},
    {"writing", MaterialFamily::Decal},    {"flame", MaterialFamily::Flame},
    {"fire", MaterialFamily::Flame},       {"smoke", MaterialFamily::Smoke},
    {"glint", MaterialFamily::Glint},
};
// The decal strip's cells, in the order MaterialImages draws them.
constexpr std::string_view kDecals[MaterialImages::kDecalCells] = {"stain", "crack", "scratches", "handprint",
                                                                   "writing"};

// Expects width * height * 4 bytes. The mipmaps are built after level 0 is filled, since the
// minifying filter reads the whole chain and a texture without it would be incomplete. Repeat
// wrapping lets coordinates run past 1. The texture stays bound on return; the constructor unbinds
// once after its last upload.
std::uint32_t Upload(const std::vector<std::uint8_t>& pixels, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

// How far a texture repeats and how wet it looks, by family.
constexpr std::pair<float, float> kScaleAndShine[MaterialLibrary::kFamilies] = {
    {2.0f, 0.1f},  // plaster
    {1.0f, 0.7f},  // tiles
    {1.5f, 0.7f},  // metal
    {1.2f, 0.3f},  // wood
    {1.0f, 0.9f},  // blood
    {2.0f, 0.1f},  // plain
    {1.0f, 0.6f},  // glint
    {0.8f, 0.2f},  // brick
    {2.0f, 0.2f},  // stone
    {1.2f, 0.1f},  // ceiling tiles
    {1.0f, 0.0f},  // carpet
    {1.3f, 0.5f},  // panelling
    {1.0f, 0.3f},  // decal
    {1.0f, 0.0f},  // flame
    {2.0f, 0.0f},  // smoke
};

}  // namespace

// Gives the colour image for surfaces too, though the constructor uploads their packed one. It
// makes no GL call itself.
std::vector<std::uint8_t> MaterialLibrary::Generate(MaterialFamily family) {
    return MaterialImages::Generate(family).color;
}

MaterialLibrary::MaterialLibrary() {
    for (int f = 0; f < kFamilies; ++f) {
        const auto family = static_cast<MaterialFamily>(f);
        const MaterialImage image = MaterialImages::Generate(family);
        // Marks and flames are read by their colour and alpha; surfaces by their packed image.
        const bool colour = Blended(family) || Overlaid(family);
        // The row of kScaleAndShine is chosen by position alone: f = 3 is Wood, so it gets 1.2 and
        // 0.3. A row too few would leave the last family with zeros rather than fail to compile.
        MaterialLook& look = looks_[f];
        look.texture = Upload(colour ? image.color : image.packed, image.width, image.height);
        look.metresPerRepeat = kScaleAndShine[f].first;
        look.shine = kScaleAndShine[f].second;
        std::copy(std::begin(image.dark), std::end(image.dark), look.dark.begin());
        std::copy(std::begin(image.light), std::end(image.light), look.light.begin());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Each look owns a texture of its own, so no name is deleted twice.
MaterialLibrary::~MaterialLibrary() {
    for (const MaterialLook& look : looks_) glDeleteTextures(1, &look.texture);
}

// Compares whole names, case included: "flagstone" gives Stone, "Flagstone" gives Plain.
MaterialFamily MaterialLibrary::FamilyOf(std::string_view material) {
    for (const auto& [name, family] : kNames)
        if (name == material) return family;
    return MaterialFamily::Plain;
}

// The index found is the cell's place in the strip: "scratches" gives 2. Cell 0 is also the answer
// for an unknown name, so a caller can't tell that from a real "stain".
int MaterialLibrary::DecalCell(std::string_view material) {
    for (int k = 0; k < MaterialImages::kDecalCells; ++k)
        if (kDecals[k] == material) return k;
    return 0;
}

}  // namespace engine
