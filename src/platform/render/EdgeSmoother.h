#pragma once
// Antialiasing for the lit pass, run at its own low resolution before it is scaled up: each pixel
// finds the direction of the edge it lies on from its neighbours' brightness and blends along it, so
// walls and door frames lose their stair steps. Multisampling smooths the same edges but costs a
// software renderer a fifth of its frame rate; this costs one small pass.
#include <cstdint>

namespace engine {

class EdgeSmoother {
public:
    EdgeSmoother();
    ~EdgeSmoother();
    EdgeSmoother(const EdgeSmoother&) = delete;
    EdgeSmoother& operator=(const EdgeSmoother&) = delete;

    // Draws `texture`'s lower-left `width` x `height` (of a texture `storageWidth` x `storageHeight`),
    // smoothed, into the framebuffer and viewport bound now.
    void Apply(std::uint32_t texture, int width, int height, int storageWidth, int storageHeight) const;

private:
    std::uint32_t program_ = 0, vao_ = 0;
    int texel_ = -1, extent_ = -1, picture_ = -1;
};

}  // namespace engine
