#pragma once
// An off-screen colour and depth buffer the world is drawn into, then scaled up onto the window.
// Its storage is remade only when the size changes.
#include <cstdint>

namespace engine {

class RenderTarget {
public:
    RenderTarget();
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Draws go here from now on, into a viewport of this size.
    void Bind(int width, int height);
    // Scales the picture up onto the window (filtered) and draws to the window again.
    void BlitToWindow(int windowWidth, int windowHeight) const;

private:
    std::uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
