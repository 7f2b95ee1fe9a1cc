#pragma once
// Draws coloured and textured rectangles in window pixels (origin top-left) with one small shader.
#include <cstdint>

#include "platform/core/Color.h"

namespace engine {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void Begin(int windowWidth, int windowHeight);
    void Fill(const PixelRect& rect, const Color& color);
    // A surface of the game's UI: the colour worn and bevelled, so panels and buttons do not read
    // as flat rectangles.
    void Panel(const PixelRect& rect, const Color& color);
    // The panel's worn colour as a disc filling `rect`.
    void Disc(const PixelRect& rect, const Color& color);
    // A soft glow, strongest at the centre of `rect` and gone at the ellipse it fills.
    void Glow(const PixelRect& rect, const Color& color);
    // `texture` is a GL texture name; its colours are multiplied by `tint`.
    void Textured(const PixelRect& rect, std::uint32_t texture, const Color& tint);

private:
    void Draw(const PixelRect& rect, const Color& color, int mode);

    std::uint32_t program_ = 0;
    std::uint32_t vao_ = 0;
    std::uint32_t vbo_ = 0;
    int uRect_ = -1, uColor_ = -1, uMode_ = -1, uViewport_ = -1;
};

}  // namespace engine
