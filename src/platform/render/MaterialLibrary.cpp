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

constexpr int N = MaterialLibrary::kTextureSize;

constexpr std::pair<std::string_view, MaterialFamily> kNames[] = {
    {"plaster", MaterialFamily::Plaster}, {"wallpaper", MaterialFamily::Plaster}, {"concrete", MaterialFamily::Plaster},
    {"stone", MaterialFamily::Plaster},   {"asphalt", MaterialFamily::Plaster},   {"tar", MaterialFamily::Plaster},
    {"grass", MaterialFamily::Plaster},   {"carpet", MaterialFamily::Plaster},    {"linen", MaterialFamily::Plaster},
    {"tiles", MaterialFamily::Tiles},     {"lino", MaterialFamily::Tiles},        {"enamel", MaterialFamily::Tiles},
    {"flagstone", MaterialFamily::Tiles}, {"brick", MaterialFamily::Tiles},       {"rust", MaterialFamily::Metal},
    {"iron", MaterialFamily::Metal},      {"steel", MaterialFamily::Metal},       {"pipe", MaterialFamily::Metal},
    {"shelves", MaterialFamily::Metal},   {"metal", MaterialFamily::Metal},       {"wood", MaterialFamily::Wood},
    {"blood", MaterialFamily::Blood},     {"flame", MaterialFamily::Flame},       {"fire", MaterialFamily::Flame},
    {"smoke", MaterialFamily::Smoke},     {"glint", MaterialFamily::Glint},
};

// Fractal noise over the texture, 0…1, tiling seamlessly.
float Fractal(int px, int py, int baseCells, int octaves, int seed) {
    float sum = 0, weight = 0, amplitude = 1;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        const float scale = static_cast<float>(cells) / N;
        sum += amplitude *
               ValueNoise::Tiling(static_cast<float>(px) * scale, static_cast<float>(py) * scale, cells, seed + o);
        weight += amplitude;
        amplitude *= 0.5f;
        cells *= 2;
    }
    return sum / weight;
}

struct Rgb {
    float r, g, b;
};

Rgb Plaster(int x, int y) {
    const float base = 0.78f + 0.2f * Fractal(x, y, 4, 4, 11);
    // Damp stains: brownish blotches where low-frequency noise runs high.
    const float stain = std::clamp((Fractal(x, y, 2, 3, 23) - 0.55f) * 4.0f, 0.0f, 1.0f);
    const float speck = ValueNoise::Hash(x, y, 5) > 0.99f ? 0.88f : 1.0f;
    const float v = base * speck;
    return {v * (1 - 0.25f * stain), v * (1 - 0.38f * stain), v * (1 - 0.55f * stain)};
}

Rgb Tiles(int x, int y) {
    constexpr int kTile = N / 4;
    const int tx = x / kTile, ty = y / kTile;
    const int gx = x % kTile, gy = y % kTile;
    const bool grout = gx < 2 || gy < 2;
    const float tileShade = 0.85f + 0.15f * ValueNoise::Hash(tx, ty, 3);
    const float dirt = Fractal(x, y, 4, 3, 41);
    if (grout) {
        const float g = 0.35f + 0.15f * dirt;
        return {g, g * 0.95f, g * 0.85f};
    }
    const float crack = ValueNoise::Hash(tx, ty, 9) > 0.8f && std::abs(gx - gy - 3) < 1 ? 0.55f : 1.0f;
    const float v = tileShade * (0.92f + 0.08f * Fractal(x, y, 16, 2, 7)) * (1 - 0.3f * dirt * dirt) * crack;
    return {v, v, v * 0.97f};
}

Rgb Metal(int x, int y) {
    const float brushed =
        0.8f + 0.1f * ValueNoise::Tiling(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.02f, 64, 13);
    const float rust = std::clamp((Fractal(x, y, 4, 5, 17) - 0.45f) * 3.0f, 0.0f, 1.0f);
    const float pits = 0.8f + 0.2f * ValueNoise::Hash(x, y, 19);
    const Rgb clean{brushed, brushed, brushed * 1.02f};
    const Rgb rusty{0.62f * pits, 0.32f * pits, 0.16f * pits};
    return {clean.r + (rusty.r - clean.r) * rust, clean.g + (rusty.g - clean.g) * rust,
            clean.b + (rusty.b - clean.b) * rust};
}

Rgb Wood(int x, int y) {
    constexpr int kPlank = N / 4;
    const int plank = y / kPlank;
    const float warp = 6.0f * Fractal(x, y, 2, 2, 29 + plank);
    const float rings =
        0.5f + 0.5f * std::sin((static_cast<float>(y % kPlank) + warp) * 0.9f + static_cast<float>(plank) * 1.7f);
    const float fibre = ValueNoise::Tiling(static_cast<float>(x) * 0.06f, static_cast<float>(y) * 1.0f, N, 31);
    const float seam = y % kPlank < 1 ? 0.45f : 1.0f;
    const float v = (0.7f + 0.18f * rings + 0.12f * fibre) * seam * (0.9f + 0.1f * ValueNoise::Hash(plank, 0, 37));
    return {v, v * 0.82f, v * 0.62f};
}

Rgb Blood(int x, int y) {
    const float pool = Fractal(x, y, 4, 5, 43);
    const float wet = std::clamp((pool - 0.4f) * 3.0f, 0.0f, 1.0f);
    return {0.45f + 0.35f * wet, 0.06f + 0.04f * wet, 0.05f + 0.03f * wet};
}

Rgb Plain(int x, int y) {
    const float v = 0.9f + 0.1f * Fractal(x, y, 8, 3, 47);
    return {v, v, v};
}

// Flame and smoke: bare fractal noise, stretched and scrolled upwards by the shader into tongues and wisps.
Rgb Wisps(int x, int y) {
    const float v = Fractal(x, y, 4, 4, 61);
    return {v, v, v};
}

std::vector<std::uint8_t> Fill(Rgb (*texel)(int, int)) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(N) * N * 4);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const Rgb c = texel(x, y);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * N + x) * 4];
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[3] = 255;
        }
    return pixels;
}

std::uint32_t Upload(const std::vector<std::uint8_t>& pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, N, N, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

// How far a texture repeats and how wet it looks, by family.
constexpr std::pair<float, float> kScaleAndShine[MaterialLibrary::kFamilies] = {
    {2.0f, 0.05f}, {1.0f, 0.5f}, {1.5f, 0.6f}, {1.2f, 0.15f}, {1.0f, 0.9f},
    {2.0f, 0.1f},  {1.0f, 0.6f}, {1.0f, 0.0f}, {2.0f, 0.0f}};

}  // namespace

std::vector<std::uint8_t> MaterialLibrary::Generate(MaterialFamily family) {
    switch (family) {
        case MaterialFamily::Plaster:
            return Fill(Plaster);
        case MaterialFamily::Tiles:
            return Fill(Tiles);
        case MaterialFamily::Metal:
            return Fill(Metal);
        case MaterialFamily::Wood:
            return Fill(Wood);
        case MaterialFamily::Blood:
            return Fill(Blood);
        case MaterialFamily::Flame:
        case MaterialFamily::Smoke:
            return Fill(Wisps);
        case MaterialFamily::Plain:
        case MaterialFamily::Glint:
            break;
    }
    return Fill(Plain);
}

MaterialLibrary::MaterialLibrary() {
    for (int f = 0; f < kFamilies; ++f)
        looks_[f] = {Upload(Generate(static_cast<MaterialFamily>(f))), kScaleAndShine[f].first,
                     kScaleAndShine[f].second};
    glBindTexture(GL_TEXTURE_2D, 0);
}

MaterialLibrary::~MaterialLibrary() {
    for (const MaterialLook& look : looks_) glDeleteTextures(1, &look.texture);
}

MaterialFamily MaterialLibrary::FamilyOf(std::string_view material) {
    for (const auto& [name, family] : kNames)
        if (name == material) return family;
    return MaterialFamily::Plain;
}

}  // namespace engine
