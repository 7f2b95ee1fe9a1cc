#pragma once
// The flashlight's shadow map: the depth of what the spot light sees, drawn from the hand that holds
// it, read by the lit pass with a hardware comparison (each lookup filtered over four texels).
#include <cstdint>

namespace engine {

class ShadowMap {
public:
    static constexpr int kSize = 512;

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Draws go into the map from now on: its viewport, its depth cleared.
    void Begin() const;
    std::uint32_t texture() const { return texture_; }

private:
    std::uint32_t framebuffer_ = 0, texture_ = 0;
};

}  // namespace engine
