#pragma once
// The models of assets/models as the GL draws them: each read once, the first time something asks
// for it by name, uploaded (vertices, indices, textures with mipmaps) and kept for the renderer's
// life; the pixels and vertices are let go once uploaded. A model that does not read is reported
// once, naming the file and what is wrong, and asked for again it is simply not there.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/Figure.h"
#include "platform/model/Model.h"
#include "platform/model/ModelPose.h"

namespace engine {

struct GpuMaterial {
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    std::uint32_t texture = 0;  // the base colour's, or a white one
    std::uint32_t surface = 0;  // the normal map with gloss in alpha; 0 when it has neither map
    float shine = 0.0f;
    bool normalMapped = false;
};

struct GpuModel {
    Model model;  // without its vertices and pixels
    std::uint32_t vao = 0, vbo = 0, ibo = 0;
    std::vector<GpuMaterial> materials;
    std::array<int, kFigureClips> clips{};  // FigureClip → animation index, -1 when missing
    int head = -1;                          // the node that turns to look
    int skin = -1;                          // the skin its figure is posed by, -1: a prop
    glm::vec3 centre{0.0f};                 // of the bounds, model space
    float radius = 0.0f;                    // round the centre, with room for a pose's reach
    std::unique_ptr<ModelPose> pose;        // scratch for posing a figure of this model
    std::vector<glm::mat4> rest;            // every node in the rest pose, model space
};

class ModelLibrary {
public:
    ModelLibrary();
    ~ModelLibrary();
    ModelLibrary(const ModelLibrary&) = delete;
    ModelLibrary& operator=(const ModelLibrary&) = delete;

    // The folder models are read from (the drawn engine's assets folder); another one forgets
    // what was read from the last (true then: pointers it handed out are gone).
    bool UseFolder(const std::filesystem::path& assets);
    // The model <assets>/models/<name>.glb, read on first use; null when it cannot be drawn.
    // Mutable: its pose is the scratch a figure of it is posed in.
    GpuModel* Find(const std::string& name);
    // What a primitive of `model` is drawn in: the model's own material, or a plain one when it names none.
    const GpuMaterial& MaterialOf(const GpuModel& model, const ModelPrimitive& primitive) const {
        return primitive.material >= 0 ? model.materials[static_cast<std::size_t>(primitive.material)] : fallback_;
    }

private:
    std::unique_ptr<GpuModel> Load(const std::string& name);
    std::filesystem::path assets_;
    std::unordered_map<std::string, std::unique_ptr<GpuModel>> models_;
    std::uint32_t white_ = 0;
    GpuMaterial fallback_;
};

}  // namespace engine
