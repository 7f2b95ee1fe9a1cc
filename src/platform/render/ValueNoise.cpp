/*
 * Hashes integer lattice points to repeatable values and blends the four around a position. Tiling
 * does this for one point and Image for a whole square by the same formula, so both agree at the
 * pixel centres.
 */
#include "platform/render/ValueNoise.h"

#include <cmath>
#include <cstdint>

namespace engine {

float ValueNoise::Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps, so negative coordinates and overflow stay well defined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Only the low 16 bits are kept, after the high ones are folded into them; 65535 gives exactly
    // 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

namespace {

// The slope is zero at 0 and 1, so neighbouring cells meet without a crease; 0.25 gives 0.15625.
float Smooth(float f) {
    return f * f * (3 - 2 * f);
}

}  // namespace

std::vector<float> ValueNoise::Image(int size, int cellPixels, int seed) {
    // Size 256 with cells of 32 gives a period of 8, so 64 hashes serve 65536 pixels. `cellPixels`
    // must be above zero and no larger than `size`, or the modulo below would divide by zero.
    const int period = size / cellPixels;
    std::vector<float> lattice(static_cast<std::size_t>(period) * period);
    for (int j = 0; j < period; ++j)
        for (int i = 0; i < period; ++i) lattice[static_cast<std::size_t>(j) * period + i] = Hash(i, j, seed);
    auto at = [&](int i, int j) { return lattice[static_cast<std::size_t>(j % period) * period + i % period]; };
    std::vector<float> image(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(cellPixels);
        const int y0 = static_cast<int>(fy);
        const float sy = Smooth(fy - static_cast<float>(y0));
        for (int x = 0; x < size; ++x) {
            const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(cellPixels);
            const int x0 = static_cast<int>(fx);
            const float sx = Smooth(fx - static_cast<float>(x0));
            const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
            // Blends along x on the upper and lower lattice rows, then between the rows along y:
            // corners 0.2, 0.6 and 0.4, 0.8 with both weights at 0.5 give 0.4 and 0.6, then 0.5.
            image[static_cast<std::size_t>(y) * size + x] =
                (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
        }
    }
    return image;
}

float ValueNoise::Tiling(float x, float y, int period, int seed) {
    // A cast would round towards zero; floor puts -0.25 in cell -1 at fraction 0.75.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float sx = Smooth(fx), sy = Smooth(fy);
    auto at = [&](int i, int j) {
        // The second modulo mends negative remainders: with period 8, -1 becomes 7, and 8 becomes
        // 0.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace engine
