#pragma once
// Draws the level from the rendering camera: every enabled shape on an active object, lit by a
// dark ambient, the player's flashlight on the camera, the nearest lights (Light components and
// glowing shapes) and fogged when the game says so. Shapes are drawn instanced, one call per
// material and mesh; meshes and textures are made once; a steady frame allocates nothing.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/WorldInstance.h"
#include "platform/render/WorldShader.h"

namespace engine {

class Atmosphere;
class Camera;
class Engine;
class Component;
class Figure;
class Prop;
class Shape;
class Transform;

class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Clears the frame and draws the scene; black when no camera renders. Leaves depth testing
    // and culling off for the UI drawn over it.
    void Draw(Engine& engine, int windowWidth, int windowHeight);
    // Draw in two halves: Prepare finds what the rendering camera sees (no GL), Render draws it.
    void Prepare(Engine& engine, int windowWidth, int windowHeight);
    void Render();
    // The prepared frame is a plain clear of this colour: no camera renders, or nothing is there
    // to see (a menu's camera). Such a frame is the same every time.
    bool Empty() const { return sorted_.empty() && modelDraws_.empty() && propBatches_.empty(); }
    const glm::vec3& clearColor() const { return frame_.clear; }

    struct Stats {
        int shapes = 0;
        int models = 0;
        int drawCalls = 0;
        int lights = 0;
    };
    const Stats& stats() const { return stats_; }

    // The world is lit at this fraction of the window's size and scaled up: a software renderer
    // pays per lit pixel, the film grain hides the softness, and the UI stays sharp over it.
    static constexpr float kRenderScale = 0.5f;
    // Lights the world at `scale` of the window's size from the next frame on (clamped to
    // kRenderScale, whose buffer is the one kept): the window's dynamic resolution. Scripted
    // screenshots and picture tests leave it at kRenderScale.
    void SetRenderScale(float scale);
    float renderScale() const { return renderScale_; }

private:
    struct LightSource {
        glm::vec3 position{0.0f};
        float range = 0.0f;
        glm::vec3 radiance{0.0f};
        float flicker = 0.0f;
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
        float spotCos = -2.0f;  // a point light
        float seed = 0.0f;
        float score = 0.0f;
    };
    static constexpr int kBuckets = MaterialLibrary::kFamilies * MeshLibrary::kKinds;
    // Each bucket in two slots side by side: what throws the flashlight's shadow (solid shapes), then
    // what does not (ceilings, fittings, a wing's trim strips). A lit pass draws both as one range.
    static constexpr int kSlots = 2 * kBuckets;
    struct Frame {
        int windowWidth = 0, windowHeight = 0;
        glm::vec3 clear{0.0f};
        float seconds = 0.0f;  // the engine's unscaled time, wrapped to keep float precision
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::mat4 viewProjection{1.0f};
        std::array<glm::vec4, 6> planes{};  // the view's sides, normals inwards, in world space
        const Atmosphere* air = nullptr;    // the air of the place the eye is in, if any
        glm::vec3 flashPosition{0.0f};
        glm::vec3 flashDirection{0.0f, 0.0f, 1.0f};
        glm::mat4 flashViewProjection{1.0f};
        glm::vec3 airColor{0.0f};
        float airDensity = 0.0f;
        float brightness = 1.0f;   // the settings' picture brightness, within what the shaders take
        glm::vec4 edgeTint{0.0f};  // the rendering camera's ScreenTint: rgb, amount
    };

    void Gather(Engine& engine, const glm::vec3& eye);
    // `cell`: a decal's cell of the strip, carried where the glow's fourth channel would be; `casts`:
    // it throws the flashlight's shadow.
    void Push(const glm::mat4& pose, ShapeKind kind, const glm::vec3& size, MaterialFamily family, const Color& color,
              const Color& emission, float cell, bool casts);
    void AddShape(const Shape& shape, const glm::vec3& eye);
    void AddLight(const LightSource& light);
    // Whether a sphere reaches into the view.
    bool InView(const glm::vec3& centre, float radius) const;
    void AddFigure(const Figure& figure);
    void AddProp(const Prop& prop);
    // The model a component names, through a cache by component so no name is looked up per frame.
    GpuModel* ModelOf(const Component& component, const std::string& name);
    // Queues `model` at `matrix` when its bounds reach into the view; joints: its pose's, or none.
    bool AddModel(const GpuModel& model, const glm::mat4& matrix, int joints);
    void DrawModels(bool lit);
    // A model's colour and surface textures, its shine and whether its normals are bent, for the lit pass.
    void BindModelMaterial(const GpuMaterial& material);
    // The depth of what the flashlight sees, into its shadow map.
    void DrawFlashShadow();
    struct CachedFamily;
    const CachedFamily& FamilyOf(const Shape& shape);
    void UploadLights(float time);
    void UploadInstances();
    // Depth: the surfaces' nearest depth; Shadow: the same of what throws a shadow, from the hand; Lit:
    // the surfaces shaded; Decals: the marks laid over them; Blended: flame and smoke over them.
    enum class Pass { Depth, Shadow, Lit, Decals, Blended };
    // A bucket's instances in the pass: from its first slot, through its second unless for shadows.
    std::uint32_t Count(int bucket, Pass pass) const;
    void DrawDecals();
    // Whether this frame has shapes of the family in view.
    bool Drawn(MaterialFamily family) const;
    void DrawBuckets(Pass pass);
    void DrawBlended(float time);

    MeshLibrary meshes_;
    MaterialLibrary materials_;
    ModelLibrary models_;
    WorldShader shader_;
    RenderTarget target_;
    ShadowMap shadow_;
    std::uint32_t instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;

    std::vector<WorldInstance> gathered_;
    std::vector<std::uint8_t> bucketOf_;
    std::vector<WorldInstance> sorted_;
    std::array<std::uint32_t, kSlots> counts_{};
    std::array<std::uint32_t, kSlots> starts_{};
    std::vector<LightSource> lights_;
    // A shape's material family by shape, checked against its name so a changed or reused entry
    // is recomputed: no name lookup per shape per frame.
    struct CachedFamily {
        std::string material;
        MaterialFamily family = MaterialFamily::Plain;
        float cell = 1.0f;  // a decal's
    };
    std::unordered_map<const Shape*, CachedFamily> families_;
    struct CachedModel {
        std::string name;
        GpuModel* model = nullptr;
    };
    std::unordered_map<const Component*, CachedModel> modelOf_;
    struct ModelDraw {
        const GpuModel* model = nullptr;
        glm::mat4 matrix{1.0f};
        int joints = -1;  // index into jointSets_, -1 for the rest pose
    };
    std::vector<ModelDraw> modelDraws_;
    // Props of one model share its primitives' draws: one instanced draw per primitive in view,
    // their instances after the shapes' in the instance buffer.
    struct PropBatch {
        const GpuModel* model = nullptr;
        const ModelPrimitive* primitive = nullptr;
        const GpuMaterial* material = nullptr;
        std::uint32_t first = 0, count = 0;
    };
    void BatchProps();
    std::vector<WorldInstance> propInstances_;
    std::vector<PropBatch> propBatches_;
    std::vector<std::array<glm::mat4, Model::kMaxJoints>> jointSets_;  // only grows
    std::size_t jointSetsUsed_ = 0;
    Stats stats_;
    Frame frame_;
    float renderScale_ = kRenderScale;
};

// Where to draw `transform` this frame: its world matrix moved by the blend of the physics body
// that carries it between its last two steps.
glm::mat4 RenderMatrix(const Transform& transform);

}  // namespace engine
