/*
 * Paints the game's material textures in code, from noise and simple geometry, with fixed seeds so
 * that each run gives the same images. Generate picks a painter for the family; Fill calls it for
 * each texel, derives the surface image from the heights and has Pack squeeze colour and surface
 * into one image. Marks take another path: Decals draws each into a Cell's alpha, sets the cells
 * side by side in a strip and skips Pack. The painters share no state, so changing one family
 * leaves the others as they were, unless the change is in the shared noise and ramp helpers.
 */
#include "platform/render/MaterialImages.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ValueNoise.h"

namespace engine {
namespace {

// Keep this a multiple of 32 so that patterns close at the image's edge: the carpet's diamonds
// repeat every 32 texels, and bricks, tiles, planks and panels take whole fractions of N.
constexpr int N = MaterialImages::kSize;

// What one texel of a family is: its colour, how high it stands (0…1) and how glossy it is.
struct Texel {
    // Painters fill this by position, so the order of the members matters. Colours may run a
    // little past 1, and Byte clamps them later.
    float r, g, b;
    float height = 0.5f;
    float gloss = 0.1f;
    float alpha = 1.0f;
};

// Fractal noise over the image, 0…1, tiling seamlessly.
float Fractal(int px, int py, int baseCells, int octaves, int seed) {
    float sum = 0, weight = 0, amplitude = 1;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the cells and halves the strength. The cell count is also passed as
        // the noise's period, so every octave wraps at the image's edge. Three octaves from 4
        // cells use 4, 8 and 16 cells with weights 1, 0.5 and 0.25.
        const float scale = static_cast<float>(cells) / N;
        sum += amplitude *
               ValueNoise::Tiling(static_cast<float>(px) * scale, static_cast<float>(py) * scale, cells, seed + o);
        weight += amplitude;
        amplitude *= 0.5f;
        cells *= 2;
    }
    // Dividing by the summed weights, 1.75 for three octaves, brings the result back to the range
    // of a single octave however many there are.
    return sum / weight;
}

// A smooth step from 0 at edge0 to 1 at edge1. The edges may be given in falling order, which
// turns the step round: Ramp(0.38, 0.3, x) is 1 up to 0.3 and 0 from 0.38 on. They must not be
// equal, as the code divides by their difference.
float Ramp(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Texel Grey(float v, float height, float gloss) {
    return {v, v, v, height, gloss};
}

Texel Plaster(int x, int y) {
    const float base = 0.78f + 0.2f * Fractal(x, y, 4, 4, 11);
    // Damp stains: brownish blotches where low-frequency noise runs high, a little wet.
    const float stain = std::clamp((Fractal(x, y, 2, 3, 23) - 0.55f) * 4.0f, 0.0f, 1.0f);
    // A speck both darkens its texel to 0.88 and, through the height below, sinks it by 0.3 * 0.12
    // = 0.036.
    const float speck = ValueNoise::Hash(x, y, 5) > 0.99f ? 0.88f : 1.0f;
    const float v = base * speck;
    // A full stain takes most from blue and least from red, leaving factors of 0.75, 0.62 and
    // 0.45, which is what makes it brown.
    return {v * (1 - 0.25f * stain), v * (1 - 0.38f * stain), v * (1 - 0.55f * stain),
            0.5f * Fractal(x, y, 16, 3, 12) + 0.3f * speck, 0.08f + 0.3f * stain};
}

// Glazed tiles with bevelled edges, sunk grout, the odd crack; glossy, the grout dull.
Texel Tiles(int x, int y) {
    constexpr int kTile = N / 4;
    const int tx = x / kTile, ty = y / kTile;
    const int gx = x % kTile, gy = y % kTile;
    // Distance in texels to the nearest side, 0 on the outermost row. Grout is where it is below
    // 1, one texel on each tile, so the joint between two tiles is two texels wide.
    const float edge = static_cast<float>(std::min({gx, gy, kTile - 1 - gx, kTile - 1 - gy}));
    const float tileShade = 0.85f + 0.15f * ValueNoise::Hash(tx, ty, 3);
    const float dirt = Fractal(x, y, 4, 3, 41);
    if (edge < 1.0f) {
        const float g = 0.35f + 0.15f * dirt;
        return {g, g * 0.95f, g * 0.85f, 0.0f, 0.03f};
    }
    // With whole numbers the test holds only where gx is gy + 3, so a crack is a diagonal one
    // texel wide. The hash depends on the tile alone, so the whole tile is either cracked or not.
    const bool crack = ValueNoise::Hash(tx, ty, 9) > 0.8f && std::abs(gx - gy - 3) < 1;
    const float v =
        tileShade * (0.92f + 0.08f * Fractal(x, y, 16, 2, 7)) * (1 - 0.3f * dirt * dirt) * (crack ? 0.55f : 1);
    // The bevel climbs over the first texels inside the grout: distance 1 gives about 0.07, 2
    // gives 0.5, 3 gives about 0.93 and 4 the full height.
    return {v, v, v * 0.97f, crack ? 0.4f : Ramp(0.0f, 3.0f, edge - 0.5f),
            (1.0f - 0.7f * dirt) * (crack ? 0.2f : 0.9f)};
}

Texel Metal(int x, int y) {
    // The noise moves 25 times faster along x than along y, which draws it out into long streaks
    // in the y direction.
    const float brushed =
        0.8f + 0.1f * ValueNoise::Tiling(static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.02f, 64, 13);
    // Noise up to 0.45 is bare metal and from about 0.78 it is all rust. The same value blends the
    // colour, raises the height and takes the gloss down to 0.
    const float rust = std::clamp((Fractal(x, y, 4, 5, 17) - 0.45f) * 3.0f, 0.0f, 1.0f);
    const float pits = 0.8f + 0.2f * ValueNoise::Hash(x, y, 19);
    const float mix = rust;
    return {brushed + (0.62f * pits - brushed) * mix, brushed + (0.32f * pits - brushed) * mix,
            brushed * 1.02f + (0.16f * pits - brushed * 1.02f) * mix, 0.5f + 0.3f * rust * pits, 0.75f * (1.0f - rust)};
}

Texel Wood(int x, int y) {
    constexpr int kPlank = N / 4;
    const int plank = y / kPlank;
    // The plank's number goes into the seed here and into the phase below, so the grain breaks off
    // at each seam instead of running through all four planks.
    const float warp = 6.0f * Fractal(x, y, 2, 2, 29 + plank);
    // The sine repeats about every 7 rows, as 2π / 0.9 is 6.98; the warp shifts it by up to 6
    // rows, bending the lines along the plank.
    const float rings =
        0.5f + 0.5f * std::sin((static_cast<float>(y % kPlank) + warp) * 0.9f + static_cast<float>(plank) * 1.7f);
    const float fibre = ValueNoise::Tiling(static_cast<float>(x) * 0.06f, static_cast<float>(y) * 1.0f, N, 31);
    const bool seam = y % kPlank < 1;
    const float v =
        (0.7f + 0.18f * rings + 0.12f * fibre) * (seam ? 0.45f : 1.0f) * (0.9f + 0.1f * ValueNoise::Hash(plank, 0, 37));
    return {v, v * 0.82f, v * 0.62f, seam ? 0.0f : 0.6f + 0.2f * fibre, seam ? 0.05f : 0.25f + 0.1f * rings};
}

Texel Blood(int x, int y) {
    const float pool = Fractal(x, y, 4, 5, 43);
    // One wetness value, 0 for noise up to 0.4 and 1 from about 0.73, drives colour, height and
    // gloss together, so the brightest parts also stand highest and shine most.
    const float wet = std::clamp((pool - 0.4f) * 3.0f, 0.0f, 1.0f);
    return {0.45f + 0.35f * wet, 0.06f + 0.04f * wet, 0.05f + 0.03f * wet, 0.5f + 0.2f * wet, 0.5f + 0.5f * wet};
}

Texel Plain(int x, int y) {
    const float v = 0.9f + 0.1f * Fractal(x, y, 8, 3, 47);
    return Grey(v, v, 0.15f);
}

// Brick in running bond: courses a tenth of a metre, each brick twice as long as high, raked mortar.
Texel Brick(int x, int y) {
    constexpr int kCourse = N / 8, kLength = 2 * kCourse;
    const int course = y / kCourse;
    // Every second course moves by half a brick. A brick cut by the image's right edge then goes
    // on at the left edge of the next repeat.
    const int shifted = x + (course % 2) * (kLength / 2);
    const int brick = shifted / kLength;
    const int bx = shifted % kLength, by = y % kCourse;
    const float edge = static_cast<float>(std::min({bx, by, kLength - 1 - bx, kCourse - 1 - by}));
    const float dirt = Fractal(x, y, 8, 3, 71);
    // Takes the two outermost texels of each brick, so joints are four texels wide.
    if (edge < 1.5f) {
        const float m = 0.26f + 0.1f * dirt;  // sunk and darker than the bricks, as raking light shows it
        return {m, m * 0.96f, m * 0.88f, 0.0f, 0.02f};
    }
    // In shifted courses the last half brick gets number 4. The modulo turns it into 0, the number
    // of the half at the left edge, so both halves share one shade across the wrap.
    const float shade = 0.75f + 0.3f * ValueNoise::Hash(brick % (N / kLength), course, 73);
    const float burnt = ValueNoise::Hash(brick % (N / kLength), course, 79) > 0.8f ? 0.7f : 1.0f;
    const float grain = 0.9f + 0.1f * ValueNoise::Hash(x, y, 83);
    const float v = shade * burnt * grain * (0.9f + 0.1f * dirt);
    return {v * 0.78f, v * 0.42f, v * 0.3f, 0.55f + 0.45f * Ramp(1.5f, 3.5f, edge) * (0.8f + 0.2f * grain), 0.12f};
}

// Dressed stone in courses of half a metre, blocks a metre long with staggered joints and worn edges.
Texel Stone(int x, int y) {
    constexpr int kCourse = N / 4, kLength = N / 2;
    const int course = y / kCourse;
    // Each course slides by its own hashed amount, and the modulo below wraps it, so a block
    // crossing the image's edge keeps its number and its shade.
    const int offset = static_cast<int>(ValueNoise::Hash(course, 0, 89) * kLength);
    const int shifted = (x + offset) % N;
    const int block = shifted / kLength;
    const int bx = shifted % kLength, by = y % kCourse;
    const float wear = 2.0f * Fractal(x, y, 8, 2, 97);
    // Wear is taken off the distance, so joints widen unevenly: with no wear only the outermost
    // texel is joint, with the full 2 texels of wear the outer three are.
    const float edge = static_cast<float>(std::min({bx, by, kLength - 1 - bx, kCourse - 1 - by})) - wear;
    const float shade = 0.8f + 0.2f * ValueNoise::Hash(block, course, 101);
    const float grain = Fractal(x, y, 16, 3, 103);
    if (edge < 1.0f) {
        const float m = 0.45f + 0.1f * grain;
        return {m, m * 0.97f, m * 0.92f, 0.0f, 0.02f};
    }
    const float v = shade * (0.82f + 0.18f * grain);
    return {v, v * 0.96f, v * 0.88f, 0.5f * Ramp(1.0f, 5.0f, edge) + 0.5f * grain, 0.1f + 0.1f * grain};
}

// Suspended ceiling tiles, 60 cm in a metal grid: pitted, one in three water-stained in brown
// rings, now and then one sagging or gone, a black hole into the void above.
Texel CeilingTiles(int x, int y) {
    constexpr int kTile = N / 2;
    const int tx = x / kTile, ty = y / kTile;
    const int gx = x % kTile, gy = y % kTile;
    const float edge = static_cast<float>(std::min({gx, gy, kTile - 1 - gx, kTile - 1 - gy}));
    if (edge < 1.5f) return Grey(0.62f, 1.0f, 0.5f);
    // One hash decides a tile's whole fate: above 0.9 it is gone, above 0.55 stained, and above
    // 0.8 it sags as well. A tile at 0.85 is stained and sags, one at 0.6 is only stained.
    const float which = ValueNoise::Hash(tx, ty, 107);
    if (which > 0.9f) return Grey(0.04f, 0.0f, 0.0f);
    const float pits = ValueNoise::Hash(x, y, 109) > 0.93f ? 0.8f : 1.0f;
    float v = (0.86f + 0.1f * Fractal(x, y, 16, 2, 113)) * pits;
    float r = v, g = v, b = v * 0.96f;
    if (which > 0.55f) {
        // The stain's centre lies 24 to 40 texels in from the tile's corner on each axis, and
        // noise added to the distance keeps the outline from being a true circle.
        const float cx = static_cast<float>(gx) - 24.0f - 16.0f * ValueNoise::Hash(tx, ty, 127);
        const float cy = static_cast<float>(gy) - 24.0f - 16.0f * ValueNoise::Hash(tx, ty, 131);
        const float d = std::sqrt(cx * cx + cy * cy) + 8.0f * Fractal(x, y, 8, 2, 137);
        const float inside = 1.0f - Ramp(16.0f, 24.0f, d);
        // The ring peaks at distance 23 and has dropped to about 0.05 of its strength 5 texels
        // away. The stain is thus 0.35 in the middle and about 0.57 on the rim.
        const float ring = std::exp(-0.12f * (d - 23.0f) * (d - 23.0f));
        const float stain = std::clamp(0.35f * inside + 0.55f * ring, 0.0f, 1.0f);
        r *= 1.0f - 0.35f * stain;
        g *= 1.0f - 0.5f * stain;
        b *= 1.0f - 0.7f * stain;
    }
    // The drop grows from nothing at the grid to 0.35 at 20 texels in, so the tile hangs from its
    // edges.
    const float sag = which > 0.8f ? 0.35f * Ramp(0.0f, 20.0f, edge) : 0.0f;
    return {r, g, b, 0.75f - sag + 0.1f * pits, 0.04f};
}

// A woven runner worn pale down its middle, a faded diamond pattern under the dirt.
Texel Carpet(int x, int y) {
    // One hash holds for two texels along x and the other for two along y; their product looks
    // like crossing threads.
    const float weave = 0.85f + 0.15f * ValueNoise::Hash(x / 2, y, 139) * ValueNoise::Hash(x, y / 2, 149);
    const int dx = std::abs((x % 32) - 16), dy = std::abs((y % 32) - 16);
    // Sums of 9, 10 and 11 pass, which draws the outline of a diamond three texels thick in each
    // 32 by 32 square.
    const float diamond = std::abs(dx + dy - 10) < 2 ? 0.72f : 1.0f;
    const float wear = Fractal(x, y, 2, 3, 151);
    const float v = weave * diamond * (0.8f + 0.35f * wear);
    return {v, v * 0.9f, v * 0.85f, 0.4f + 0.3f * weave, 0.0f};
}

// Dark wainscot: two raised-and-fielded panels to a repeat, stiles and rails round them.
Texel Panelling(int x, int y) {
    constexpr int kPanel = N / 2;
    const int px = x % kPanel;
    const float fromSide = static_cast<float>(std::min(px, kPanel - 1 - px)) - 7.0f;
    const float fromFoot = static_cast<float>(y) - 22.0f, fromHead = static_cast<float>(N - 12 - y);
    // Positive only inside the field, where it is the distance to the nearest border; zero or less
    // is the frame. Taking the smallest of the three makes the bevel follow all four sides.
    const float inField = std::min({fromSide, fromFoot, fromHead});
    const float fibre = ValueNoise::Tiling(static_cast<float>(x) * 1.0f, static_cast<float>(y) * 0.05f, N, 157);
    const float figure = Fractal(x, y, 2, 3, 163 + x / kPanel);
    const float v = (0.72f + 0.12f * fibre + 0.16f * figure) * (inField > 0.0f ? 0.92f : 1.0f);
    // The frame stands proud; the field sinks behind a bevel and rises again in its middle.
    const float height =
        inField <= 0.0f ? 1.0f : 0.55f - 0.35f * Ramp(0.0f, 3.0f, inField) + 0.3f * Ramp(3.0f, 9.0f, inField);
    // The distances are whole numbers, so this darkens just the line where inField is 0, the
    // frame's innermost texel.
    const float groove = std::abs(inField) < 0.8f ? 0.5f : 1.0f;
    return {v * 0.8f * groove, v * 0.6f * groove, v * 0.42f * groove, height, 0.35f + 0.1f * fibre};
}

// Flame and smoke: bare fractal noise, stretched and scrolled upwards by the shader into tongues and wisps.
Texel Wisps(int x, int y) {
    const float v = Fractal(x, y, 4, 4, 61);
    return Grey(v, 0.5f, 0.0f);
}

// --- The marks, each in its cell of a strip: alpha is the mark, colour a light grey its tint multiplies.

struct Cell {
    std::vector<float> alpha = std::vector<float>(static_cast<std::size_t>(N) * N, 0.0f);
    void Stamp(float cx, float cy, float radius, float amount) {
        // The box is clipped to the cell, so a stroke that runs out of it is cut off. Nothing
        // wraps round or spills into the neighbouring mark of the strip.
        const int x0 = std::max(0, static_cast<int>(cx - radius - 1)),
                  x1 = std::min(N - 1, static_cast<int>(cx + radius + 1));
        const int y0 = std::max(0, static_cast<int>(cy - radius - 1)),
                  y1 = std::min(N - 1, static_cast<int>(cy + radius + 1));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                float& a = alpha[static_cast<std::size_t>(y) * N + x];
                // The larger value is kept rather than the sum: the closely overlapping stamps of
                // a stroke at 0.5 stay at 0.5 instead of building up to solid.
                a = std::max(a, amount * (1.0f - Ramp(radius - 0.7f, radius + 0.7f, d)));
            }
    }
    // A stroke from (x, y) in `steps` steps of a pixel, turning by noise, thinning towards its end.
    void Stroke(float x, float y, float angle, int steps, float width, float wobble, int seed, float amount = 1.0f) {
        for (int i = 0; i < steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Stamp(x, y, width * (1.0f - 0.7f * t), amount);
            // Each step turns by at most half of `wobble` in radians, one way or the other. The
            // turns add up, so a large value wanders and a small one stays nearly straight.
            angle += wobble * (ValueNoise::Hash(i, seed, 167) - 0.5f);
            x += std::cos(angle);
            y += std::sin(angle);
        }
    }
    float& At(int x, int y) { return alpha[static_cast<std::size_t>(y) * N + x]; }
};

void Stain(Cell& c) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float d = std::hypot(static_cast<float>(x - 64), static_cast<float>(y - 70) * 1.2f) / 60.0f;
            const float blot = Fractal(x, y, 4, 4, 173) + 0.35f - d;
            // A tide mark where the damp stopped, the middle fainter.
            c.At(x, y) = std::clamp(Ramp(0.25f, 0.3f, blot) * (0.45f + 0.5f * Ramp(0.38f, 0.3f, blot)), 0.0f, 1.0f);
        }
    for (int k = 0; k < 5; ++k)  // runs down from it
        c.Stroke(40.0f + 12.0f * static_cast<float>(k), 50.0f, -1.5708f, 20 + 8 * k % 30, 1.6f, 0.3f, 181 + k, 0.5f);
}

void Crack(Cell& c) {
    for (int k = 0; k < 4; ++k) {
        // Four arms a quarter turn apart, each pushed aside by up to 0.7 radians. Each gets a
        // thinner branch that starts 25 texels from the centre and leaves at 0.8 radians to it.
        const float angle = 1.5708f * static_cast<float>(k) + 0.7f * ValueNoise::Hash(k, 0, 191);
        c.Stroke(64, 64, angle, 60, 1.3f, 1.1f, 193 + k);
        c.Stroke(64 + 25 * std::cos(angle), 64 + 25 * std::sin(angle), angle + 0.8f, 28, 0.9f, 1.3f, 197 + k);
    }
}

void Scratches(Cell& c) {
    for (int k = 0; k < 4; ++k)
        c.Stroke(30.0f + 16.0f * static_cast<float>(k), 112.0f - 4.0f * static_cast<float>(k), -1.2f, 96, 2.2f, 0.08f,
                 211 + k, 0.9f);
}

void Handprint(Cell& c) {
    // A palm with four fingers spread above it and a thumb aside, pressed and dragged down.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float px = (static_cast<float>(x) - 64.0f) / 22.0f, py = (static_cast<float>(y) - 58.0f) / 26.0f;
            if (px * px + py * py < 1.0f) c.At(x, y) = 0.9f;
        }
    // Each row holds an offset from the palm's centre line, a starting height and an angle. Angles
    // above 1.5708 lean left and those below lean right, which spreads the fingers.
    const float fingers[4][3] = {{-18, 82, 1.75f}, {-6, 88, 1.62f}, {6, 87, 1.58f}, {17, 80, 1.45f}};
    for (int k = 0; k < 4; ++k)
        c.Stroke(64 + fingers[k][0], fingers[k][1] - 6, fingers[k][2], 30, 5.0f, 0.05f, 223 + k, 0.9f);
    c.Stroke(42, 62, 2.6f, 22, 5.5f, 0.05f, 229, 0.9f);
    // The smears under the palm grow from left to right: 14, 21, 28 and 35 steps.
    for (int k = 0; k < 4; ++k)
        c.Stroke(48.0f + 10.0f * static_cast<float>(k), 36.0f, -1.5708f, 14 + 7 * k, 2.6f, 0.15f, 233 + k, 0.8f);
    // Uneven pressure, scaling each texel to between 0.6 and 1 of its value. It has to come after
    // all the strokes, because a later stamp would put the full amount back.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) c.At(x, y) *= 0.6f + 0.4f * Fractal(x, y, 8, 2, 239);
}

void Writing(Cell& c) {
    // A scrawl across the cell: jagged letters of two or three strokes, dripping.
    float x = 8.0f;
    for (int letter = 0; letter < 9; ++letter) {
        // Two strokes for a hash below 0.5, three from there on. Nine letters 12.5 texels apart
        // start at 8 and end with one at 108.
        const int strokes = 2 + static_cast<int>(ValueNoise::Hash(letter, 1, 241) * 2.0f);
        for (int s = 0; s < strokes; ++s) {
            const float angle = 6.2832f * ValueNoise::Hash(letter, s, 251);
            c.Stroke(x + 6.0f * ValueNoise::Hash(letter, s, 257), 58.0f + 16.0f * ValueNoise::Hash(letter, s, 263),
                     angle, 14, 2.0f, 0.6f, 269 + letter * 7 + s, 0.95f);
        }
        // About the drip's length: the product comes before the remainder, so letter 6 gives 16 +
        // 18 = 34 steps and letter 7 gives 16 + 1 = 17.
        if (ValueNoise::Hash(letter, 9, 271) > 0.5f)
            c.Stroke(x + 4.0f, 56.0f, -1.5708f, 16 + letter * 3 % 20, 1.4f, 0.1f, 277 + letter, 0.8f);
        x += 12.5f;
    }
}

std::uint8_t Byte(float v) {
    // Clamping first keeps the conversion in range, and the added half rounds to nearest: 0.5
    // becomes 128 and 1 becomes 255.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The surface image from the heights: slopes by central differences round the wrap, `bump` steep.
std::vector<std::uint8_t> Surface(const std::vector<Texel>& texels, int width, int height, float bump) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    auto h = [&](int x, int y) {
        // Adding the size before the remainder turns -1 into the last row or column, so slopes at
        // the border use the opposite side and the image tiles without a seam.
        return texels[static_cast<std::size_t>((y + height) % height) * width + (x + width) % width].height;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A `bump` of 0 makes both slopes 0, and every texel then points straight out as (128,
            // 128, 255).
            const float du = 0.5f * (h(x + 1, y) - h(x - 1, y)) * bump, dv = 0.5f * (h(x, y + 1) - h(x, y - 1)) * bump;
            const float len = std::sqrt(du * du + dv * dv + 1.0f);
            std::uint8_t* p = &out[(static_cast<std::size_t>(y) * width + x) * 4];
            // Up the image is +y, as glTF's maps are: the slope along the rows, negated.
            p[0] = Byte(0.5f - 0.5f * du / len);
            p[1] = Byte(0.5f + 0.5f * dv / len);
            p[2] = Byte(0.5f + 0.5f / len);
            p[3] = Byte(texels[static_cast<std::size_t>(y) * width + x].gloss);
        }
    return out;
}

// The colours as a shade along the ramp that fits them best (least squares, channel by channel, against
// their luminance), with the surface beside it.
void Pack(MaterialImage& image) {
    const std::size_t texels = image.color.size() / 4;
    std::vector<float> shade(texels);
    float low = 1.0f, high = 0.0f;
    for (std::size_t i = 0; i < texels; ++i) {
        const std::uint8_t* c = &image.color[i * 4];
        shade[i] = (0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]) / 255.0f;
        low = std::min(low, shade[i]);
        high = std::max(high, shade[i]);
    }
    // The floor avoids a division by zero when the image is a single colour; the shades are then
    // 0, the variance is 0, and dark and light both become the mean colour.
    const float span = std::max(high - low, 1e-3f);
    double mean = 0, meanC[3] = {0, 0, 0};
    for (std::size_t i = 0; i < texels; ++i) {
        shade[i] = (shade[i] - low) / span;
        mean += shade[i];
        for (int k = 0; k < 3; ++k) meanC[k] += image.color[i * 4 + k] / 255.0;
    }
    mean /= static_cast<double>(texels);
    for (double& m : meanC) m /= static_cast<double>(texels);
    double variance = 0, covariance[3] = {0, 0, 0};
    for (std::size_t i = 0; i < texels; ++i) {
        const double d = shade[i] - mean;
        variance += d * d;
        for (int k = 0; k < 3; ++k) covariance[k] += d * (image.color[i * 4 + k] / 255.0 - meanC[k]);
    }
    for (int k = 0; k < 3; ++k) {
        const double slope = variance > 0 ? covariance[k] / variance : 0.0;
        // The fitted line passes through the mean shade and mean colour and is read off at shades
        // 0 and 1. A mean shade of 0.4, a mean channel of 0.5 and a slope of 0.6 give dark 0.26
        // and light 0.86.
        image.dark[k] = static_cast<float>(meanC[k] - slope * mean);
        image.light[k] = static_cast<float>(meanC[k] + slope * (1.0 - mean));
    }
    image.packed.resize(texels * 4);
    for (std::size_t i = 0; i < texels; ++i) {
        std::uint8_t* p = &image.packed[i * 4];
        // The order is shade, the normal's x and y, then gloss. The normal's z is dropped: it has
        // unit length and points outwards, so z follows from the other two.
        p[0] = Byte(shade[i]);
        p[1] = image.surface[i * 4];
        p[2] = image.surface[i * 4 + 1];
        p[3] = image.surface[i * 4 + 3];
    }
}

// All texels are computed before Surface runs, because a slope reads its neighbours' heights. Pack
// comes last, since it reads both finished images.
MaterialImage Fill(Texel (*texel)(int, int), float bump) {
    std::vector<Texel> texels(static_cast<std::size_t>(N) * N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) texels[static_cast<std::size_t>(y) * N + x] = texel(x, y);
    MaterialImage image;
    image.width = image.height = N;
    image.color.resize(texels.size() * 4);
    image.surface = Surface(texels, N, N, bump);
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const Texel& t = texels[i];
        std::uint8_t* p = &image.color[i * 4];
        p[0] = Byte(t.r);
        p[1] = Byte(t.g);
        p[2] = Byte(t.b);
        p[3] = Byte(t.alpha);
    }
    Pack(image);
    return image;
}

MaterialImage Decals() {
    constexpr int W = N * MaterialImages::kDecalCells;
    // The position in this array is the mark's cell number in the strip, so reordering it changes
    // which mark a cell number shows.
    void (*draw[MaterialImages::kDecalCells])(Cell&) = {Stain, Crack, Scratches, Handprint, Writing};
    std::vector<Texel> texels(static_cast<std::size_t>(W) * N);
    for (int k = 0; k < MaterialImages::kDecalCells; ++k) {
        Cell cell;
        draw[k](cell);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const float a = cell.At(x, y);
                const float v = 0.75f + 0.25f * Fractal(x, y, 8, 2, 281 + k);
                // The cells lie next to each other in every row, hence the offset k * N. Height is
                // the same everywhere, and gloss rises from 0.1 to 0.4 where the mark is solid.
                texels[static_cast<std::size_t>(y) * W + k * N + x] = {v, v, v, 0.5f, 0.1f + 0.3f * a, a};
            }
    }
    MaterialImage image;
    image.width = W;
    image.height = N;
    image.color.resize(texels.size() * 4);
    image.surface = Surface(texels, W, N, 0.0f);
    for (std::size_t i = 0; i < texels.size(); ++i) {
        std::uint8_t* p = &image.color[i * 4];
        p[0] = p[1] = p[2] = Byte(texels[i].r);
        p[3] = Byte(texels[i].alpha);
    }
    // Returned without Pack, so packed, dark and light keep their initial values; a decal is read
    // from its colour and surface images, where alpha carries the shape.
    return image;
}

}  // namespace

// The number given to Fill is how steeply heights tilt the surface, from 0 for flame and smoke,
// which stay flat, to 4 for brick with its deep joints. Plain, Glint and any value outside the
// enum end at the plain image below the switch.
MaterialImage MaterialImages::Generate(MaterialFamily family) {
    switch (family) {
        case MaterialFamily::Plaster:
            return Fill(Plaster, 2.0f);
        case MaterialFamily::Tiles:
            return Fill(Tiles, 3.0f);
        case MaterialFamily::Metal:
            return Fill(Metal, 2.5f);
        case MaterialFamily::Wood:
            return Fill(Wood, 2.5f);
        case MaterialFamily::Blood:
            return Fill(Blood, 1.5f);
        case MaterialFamily::Brick:
            return Fill(Brick, 4.0f);
        case MaterialFamily::Stone:
            return Fill(Stone, 3.0f);
        case MaterialFamily::CeilingTiles:
            return Fill(CeilingTiles, 3.0f);
        case MaterialFamily::Carpet:
            return Fill(Carpet, 2.0f);
        case MaterialFamily::Panelling:
            return Fill(Panelling, 3.5f);
        case MaterialFamily::Decal:
            return Decals();
        case MaterialFamily::Flame:
        case MaterialFamily::Smoke:
            return Fill(Wisps, 0.0f);
        case MaterialFamily::Plain:
        case MaterialFamily::Glint:
            break;
    }
    return Fill(Plain, 1.0f);
}

}  // namespace engine
