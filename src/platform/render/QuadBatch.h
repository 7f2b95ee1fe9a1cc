#pragma once
// Coloured and textured rectangles in window pixels (origin top-left), each kind with its own small shader.
// A frame's rectangles are gathered first and drawn by Flush, so the window can tell whether the
// picture differs from the one it drew last and keep a still screen without drawing it again.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"

namespace engine {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts gathering a frame for a window of this size.
    void Begin(int windowWidth, int windowHeight);
    void Fill(const PixelRect& rect, const Color& color);
    // A surface of the game's UI: the colour worn and bevelled, so panels and buttons do not read
    // as flat rectangles.
    void Panel(const PixelRect& rect, const Color& color);
    // The panel's worn colour as a disc filling `rect`.
    void Disc(const PixelRect& rect, const Color& color);
    // A soft glow, strongest at the centre of `rect` and gone at the ellipse it fills.
    void Glow(const PixelRect& rect, const Color& color);
    // `texture` is a GL texture name; its colours are multiplied by `tint`. The texture must live
    // until Flush.
    void Textured(const PixelRect& rect, std::uint32_t texture, const Color& tint);

    // An opaque rectangle gathered since Begin covers the whole window: nothing beneath it shows.
    bool covered() const { return covered_; }
    // Whether the rectangles gathered since Begin differ from those last flushed (or the window's
    // size does).
    bool Changed() const;
    // Draws what was gathered, in order, over what the frame already holds.
    void Flush();
    // How many rectangles the last Flush drew.
    std::size_t drawn() const { return shown_.size(); }

private:
    enum class Mode : std::int32_t { Flat, Textured, Panel, Disc, Glow };
    static constexpr int kModes = 5;
    struct Program {
        std::uint32_t id = 0;
        int rect = -1, color = -1, viewport = -1;
    };
    struct Quad {
        PixelRect rect;
        Color color;
        std::uint32_t texture = 0;
        Mode mode = Mode::Flat;
        bool operator==(const Quad&) const = default;
    };

    void Add(const Quad& quad);

    std::array<Program, kModes> programs_{};  // one for each mode
    std::uint32_t wear_ = 0;                  // the panels' wear image
    std::uint32_t vao_ = 0;
    std::uint32_t vbo_ = 0;
    int width_ = 0, height_ = 0;
    int shownWidth_ = -1, shownHeight_ = -1;
    bool covered_ = false, shownCovered_ = false;
    std::vector<Quad> quads_;  // this frame's, reused
    std::vector<Quad> shown_;  // the last flushed frame's
};

}  // namespace engine
