#pragma once
// A model as read from a binary glTF file: one vertex and index array for all its meshes, its
// materials and textures, its node hierarchy (parents before children), skins and animation clips.
// Units are metres, +Y up, the model facing +Z; see docs/models.md.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

struct ModelVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    std::array<std::uint8_t, 4> joints{};  // indices into the skin's joints
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

// A run of triangles of one material.
struct ModelPrimitive {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    int material = -1;  // -1: the default grey
};

struct ModelMesh {
    std::vector<ModelPrimitive> primitives;
};

// RGBA8 pixels; empty (0 × 0) when the model was read without its images, as headless runs do.
struct ModelTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

struct ModelMaterial {
    std::string name;
    glm::vec4 baseColor{1.0f};
    float metallic = 0.0f;
    float roughness = 1.0f;
    glm::vec3 emissive{0.0f};
    int baseColorTexture = -1;  // indices into textures, -1 for none
    int normalTexture = -1;
    int metallicRoughnessTexture = -1;
    int emissiveTexture = -1;
    bool doubleSided = false;
};

struct ModelNode {
    std::string name;
    int parent = -1;  // always a lower index
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    int skin = -1;
};

struct ModelSkin {
    std::vector<int> joints;  // node indices
    std::vector<glm::mat4> inverseBind;
};

enum class ChannelPath : std::uint8_t { Translation, Rotation, Scale };

// One property of one node over time: keys at `times` (rising), linear between them (rotations
// spherically), held before the first and after the last.
struct AnimationChannel {
    int node = 0;
    ChannelPath path = ChannelPath::Translation;
    bool step = false;
    std::vector<float> times;
    std::vector<glm::vec4> values;  // xyz, or a quaternion's xyzw
};

struct ModelAnimation {
    std::string name;
    float duration = 0.0f;
    std::vector<AnimationChannel> channels;
};

struct Model {
    static constexpr std::size_t kMaxJoints = 48;

    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelTexture> textures;
    std::vector<ModelNode> nodes;
    std::vector<ModelSkin> skins;
    std::vector<ModelAnimation> animations;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  // of the vertices in the nodes' rest pose

    // The clip of that name, or -1.
    int FindAnimation(std::string_view name) const;
};

}  // namespace engine
