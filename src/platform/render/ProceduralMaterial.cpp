/*
 * Paints each material pixel by pixel from hashed noise. Generate picks one surface function by
 * name and runs it over the image; the surface functions turn Fbm's value into colours, and Fbm
 * sums layers of Noise, which blends hashed values between lattice points. The result depends on
 * pixel position and fixed seeds alone, so it is repeatable.
 */
#include "platform/render/ProceduralMaterial.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int N = ProceduralMaterial::kSize;

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Random(int x, int y, std::uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xffff) / 65535.0f; }

// Smooth value noise on a lattice of `cells` per tile, wrapping so the image tiles.
float Noise(float x, float y, int cells, std::uint32_t seed) {
    // With 4 cells the lattice points lie 32 pixels apart: x = 40 gives fx = 1.25, so cell 1 and
    // tx = 0.25, which the smoothing below turns into sx = 0.156.
    const float fx = x * static_cast<float>(cells) / N, fy = y * static_cast<float>(cells) / N;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    // Index `cells` wraps to 0, so the last cell blends toward the first column or row and
    // opposite edges meet.
    auto at = [&](int i, int j) { return Random(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return a + (b - a) * sy;
}

// Four octaves of 4 to 32 cells, each half as strong as the one before. Their weights add up to
// 0.9375, and dividing by that restores the range 0 to 1. Each octave takes the next seed, so one
// call uses four in a row.
float Fbm(float x, float y, std::uint32_t seed) {
    float sum = 0, amplitude = 0.5f;
    for (int cells = 4; cells <= 32; cells *= 2, amplitude *= 0.5f) sum += amplitude * Noise(x, y, cells, seed++);
    return sum / 0.9375f;
}

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Plaster(float x, float y) {
    // No stain up to a noise value of 0.55, full stain from about 0.88; even there 30% of the
    // plaster colour remains.
    const float stain = std::clamp((Fbm(x, y, 11) - 0.55f) * 3.0f, 0.0f, 1.0f);
    const float grain = 0.9f + 0.1f * Random(static_cast<int>(x), static_cast<int>(y), 3);
    return Mix(Rgb{0.86f * grain, 0.84f * grain, 0.78f * grain}, Rgb{0.45f, 0.40f, 0.28f}, stain * 0.7f);
}

Rgb Tiles(float x, float y) {
    const int tile = N / 4;
    const int gx = static_cast<int>(x) % tile, gy = static_cast<int>(y) % tile;
    const bool grout = gx < 2 || gy < 2;
    const float dirt = Fbm(x, y, 21);
    const Rgb face = Mix(Rgb{0.82f, 0.86f, 0.84f}, Rgb{0.55f, 0.58f, 0.50f}, dirt * 0.6f);
    return grout ? Rgb{0.25f, 0.24f, 0.22f} : face;
}

Rgb Rust(float x, float y) {
    const float rust = std::clamp((Fbm(x, y, 31) - 0.35f) * 2.0f, 0.0f, 1.0f);
    return Mix(Rgb{0.50f, 0.52f, 0.55f}, Rgb{0.55f, 0.25f, 0.10f}, rust);
}

Rgb Wood(float x, float y) {
    // The bands repeat about every 18 pixels of y, and the noise shifts them by up to 40 pixels,
    // which bends them.
    const float ring = std::sin((y + Fbm(x, y, 41) * 40.0f) * 0.35f) * 0.5f + 0.5f;
    return Mix(Rgb{0.45f, 0.28f, 0.15f}, Rgb{0.30f, 0.18f, 0.09f}, ring);
}

Rgb Blood(float x, float y) {
    const float pool = std::clamp((Fbm(x, y, 51) - 0.45f) * 4.0f, 0.0f, 1.0f);
    return Mix(Rgb{0.80f, 0.78f, 0.74f}, Rgb{0.35f, 0.02f, 0.02f}, pool);
}

Rgb Plain(float x, float y) {
    const float grain = 0.92f + 0.08f * Fbm(x, y, 61);
    return {grain, grain, grain};
}

}  // namespace

ProceduralMaterial ProceduralMaterial::Generate(std::string_view name) {
    Rgb (*surface)(float, float) = &Plain;
    if (name == "plaster") surface = &Plaster;
    if (name == "tiles") surface = &Tiles;
    // Names must match exactly, case included; anything else stays with Plain.
    if (name == "rust" || name == "rusted metal" || name == "metal") surface = &Rust;
    if (name == "wood") surface = &Wood;
    if (name == "blood") surface = &Blood;
    ProceduralMaterial m;
    m.rgba.resize(static_cast<std::size_t>(N) * N * 4);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const Rgb c = surface(static_cast<float>(x), static_cast<float>(y));
            std::uint8_t* p = &m.rgba[(static_cast<std::size_t>(y) * N + x) * 4];
            // Clamped first, because converting a float outside a byte's range is undefined. The
            // fraction is dropped, so 0.5 becomes 127.
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
            p[3] = 255;
        }
    return m;
}

}  // namespace engine
