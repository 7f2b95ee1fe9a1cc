#pragma once
// An off-screen colour and depth buffer the world is drawn into, then smoothed at its own size
// (EdgeSmoother) and scaled up onto the window.
// Its storage is made at the largest size the picture may take and remade only when that changes
// (the window resized); a smaller picture is drawn into its lower-left corner, so changing the
// scale from frame to frame allocates nothing.
#include <cstdint>

#include "platform/render/EdgeSmoother.h"

namespace engine {

class RenderTarget {
public:
    RenderTarget();
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Draws go here from now on, into a viewport of `width` x `height` (at most the storage's
    // `storageWidth` x `storageHeight`).
    void Bind(int storageWidth, int storageHeight, int width, int height);
    // Smooths the part drawn, scales it up onto the window (filtered) and draws to the window again.
    void BlitToWindow(int windowWidth, int windowHeight) const;

private:
    std::uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
    std::uint32_t smoothed_ = 0, smoothedColor_ = 0;  // the picture with its edges smoothed, same size
    EdgeSmoother smoother_;
    int storageWidth_ = 0, storageHeight_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
