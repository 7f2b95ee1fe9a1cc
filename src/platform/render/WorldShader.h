#pragma once
// The programs that draw the world: lit, textured, fogged, with grain and vignette in the
// same pass (no extra full-screen pass for a software renderer to pay for). Its source keeps to
// what OpenGL ES 3.0 accepts; only the version line differs on the desktop.
#include <cstdint>

namespace engine {

class WorldShader {
public:
    static constexpr int kMaxLights = 8;
    // A model's own vertex attributes, after the shapes' per-instance ones.
    static constexpr unsigned kJointsLocation = 8, kWeightsLocation = 9, kUvLocation = 10;
    // Texture units: the colour, the flashlight's shadow, the surface (normal and gloss).
    static constexpr int kAlbedoUnit = 0, kShadowUnit = 1, kSurfaceUnit = 2;
    // What a model's surface texture holds: nothing to read, only gloss, or bumps and gloss.
    static constexpr int kNoSurface = 0, kGlossOnly = 1, kBentSurface = 2;

    WorldShader();
    ~WorldShader();
    WorldShader(const WorldShader&) = delete;
    WorldShader& operator=(const WorldShader&) = delete;

    void Use() const;
    // The depth-only program, for the pass before the lit one.
    void UseDepthOnly(const float* viewProjection) const;
    // The program for flame and smoke, blended over the lit pass.
    void UseEffects() const;
    bool ok() const { return ok_; }

    struct Uniforms {
        int viewProjection = -1, eye = -1, flashDirection = -1, ambient = -1;
        int lightPosition = -1, lightColor = -1, lightSpot = -1, lightCount = -1;
        int fogDensity = -1, fogColor = -1, brightness = -1, time = -1, viewport = -1;
        int metresPerRepeat = -1, shine = -1, albedo = -1;
        int bones = -1, skinned = -1, uvMapped = -1, edgeTint = -1;
        int flashPosition = -1, flashViewProjection = -1, flashShadow = -1;
        int surfaceMap = -1, surfaceMode = -1, decal = -1, rampDark = -1, rampLight = -1;
    };
    const Uniforms& uniforms() const { return uniforms_; }
    struct EffectUniforms {
        int viewProjection = -1, time = -1, smoke = -1, eye = -1;
        int fogDensity = -1, fogColor = -1, brightness = -1, wisps = -1;
    };
    const EffectUniforms& effectUniforms() const { return effectUniforms_; }
    // Where the program in use (lit or depth only) takes a figure's joints and whether to use them.
    int bonesLocation(bool lit) const { return lit ? uniforms_.bones : depthBones_; }
    int skinnedLocation(bool lit) const { return lit ? uniforms_.skinned : depthSkinned_; }

private:
    std::uint32_t program_ = 0;
    std::uint32_t depthProgram_ = 0;
    std::uint32_t effectProgram_ = 0;
    EffectUniforms effectUniforms_;
    int depthViewProjection_ = -1, depthBones_ = -1, depthSkinned_ = -1;
    Uniforms uniforms_;
    bool ok_ = false;
};

}  // namespace engine
