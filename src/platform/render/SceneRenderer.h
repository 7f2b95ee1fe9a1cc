#pragma once
// Draws the 3D scene as the enabled camera with the highest depth sees it: every enabled Shape
// (box, plane, sphere, capsule, cylinder) with its colour, emission and procedural material, lit
// for horror: a dark ambient light, the player's flashlight (a soft-edged spot from the camera),
// distance fog, film grain and a vignette. Shaders keep to what OpenGL ES 3.0 offers.
#include <cstdint>
#include <map>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class Engine;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the current viewport; the depth buffer is cleared first. False without a camera.
    bool Draw(Engine& engine, int width, int height, double time);

    // 0..2, 1 as designed: scales the light the scene receives (the brightness setting).
    static inline float brightness = 1.0f;
    // Fog over distance; the game switches it (on while the player is in a level).
    static inline bool fog = true;

private:
    struct Mesh {
        std::uint32_t vao = 0, vbo = 0;
        int count = 0;
    };
    Mesh Build(const float* vertices, std::size_t floats);
    std::uint32_t Material(const std::string& name);

    std::uint32_t program_ = 0;
    Mesh cube_, plane_, sphere_, cylinder_;
    std::map<std::string, std::uint32_t> materials_;  // generated once per name, then cached
    int uModel_ = -1, uViewProj_ = -1, uColor_ = -1, uEmission_ = -1, uEye_ = -1, uLightDir_ = -1,
        uTime_ = -1, uFog_ = -1, uBrightness_ = -1, uViewport_ = -1;
};

}  // namespace engine
