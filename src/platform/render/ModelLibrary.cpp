/*
 * Loads models by name on first request and keeps them, turning each .glb file into a vertex
 * array, textures, materials and a rest pose. Find is the way in: it calls Load once per name and
 * remembers the result, null included, until UseFolder switches to another folder. The 1x1 texture
 * white_ stands in wherever a material has no colour image, so it is shared among models and
 * belongs to the library, not to them. Construction, loading and destruction all call the GL and
 * need its context current.
 */
#include "platform/render/ModelLibrary.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/Debug.h"
#include "platform/model/ModelReader.h"
#include "platform/render/WorldShader.h"

namespace engine {
namespace {

// Expects tightly packed RGBA rows. It unbinds the texture when done, so whatever was bound on the
// active unit before the call is no longer bound after it.
std::uint32_t UploadTexture(int width, int height, const std::uint8_t* pixels) {
    std::uint32_t texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// The surface the shader reads from a material's normal map and its roughness map (glTF keeps roughness
// in the green channel): the normal as it is, alpha how glossy. Either may be missing; a roughness map
// of another size than the normal map is left out (the material's roughness then counts alone).
std::vector<std::uint8_t> SurfacePixels(const ModelTexture* normal, const ModelTexture* roughness, int& width,
                                        int& height) {
    // At least one of the two must be given, as the size is read from it without a check; Load
    // calls this only then. The normal map sets the size when both are there.
    const ModelTexture* shape = normal ? normal : roughness;
    width = shape->width;
    height = shape->height;
    if (normal && roughness && (roughness->width != width || roughness->height != height)) roughness = nullptr;
    const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint8_t> out(texels * 4);
    for (std::size_t i = 0; i < texels; ++i) {
        std::uint8_t* p = &out[i * 4];
        if (normal) {
            p[0] = normal->pixels[i * 4];
            p[1] = normal->pixels[i * 4 + 1];
            p[2] = normal->pixels[i * 4 + 2];
        } else {
            // A normal pointing straight out: 128 decodes to about 0 for x and y, 255 to 1 for z.
            p[0] = p[1] = 128;
            p[2] = 255;
        }
        // Gloss is the reverse of roughness: a green value of 64 gives 191. Without a roughness
        // map alpha is full, so it takes nothing away from the material's own shine.
        p[3] = roughness ? static_cast<std::uint8_t>(255 - roughness->pixels[i * 4 + 1]) : 255;
    }
    return out;
}

// Null both for a material that names no texture (a negative index) and for an image that has no
// pixels. The pointer leads into model.textures, so it is good only until Load empties that list.
const ModelTexture* Decoded(const Model& model, int index) {
    if (index < 0) return nullptr;
    const ModelTexture& t = model.textures[static_cast<std::size_t>(index)];
    return t.pixels.empty() ? nullptr : &t;
}

}  // namespace

ModelLibrary::ModelLibrary() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = UploadTexture(1, 1, white);
    // The fallback material borrows white_, which the destructor deletes once, after the models.
    fallback_.texture = white_;
    fallback_.color = {0.6f, 0.6f, 0.6f, 1.0f};
}

ModelLibrary::~ModelLibrary() {
    for (auto& [name, m] : models_) {
        // A name whose file could not be read is kept as null and owns nothing in the GL.
        if (!m) continue;
        std::vector<std::uint32_t> gone;
        for (const GpuMaterial& material : m->materials) {
            if (material.texture != white_) gone.push_back(material.texture);
            if (material.surface != 0) gone.push_back(material.surface);
        }
        // Materials may share a colour texture: each name is deleted once.
        std::sort(gone.begin(), gone.end());
        // unique drops only neighbours that are equal, hence the sort: 7, 9, 7 becomes 7, 7, 9 and
        // then 7, 9.
        gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
        glDeleteTextures(static_cast<GLsizei>(gone.size()), gone.data());
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ibo);
        glDeleteVertexArrays(1, &m->vao);
    }
    glDeleteTextures(1, &white_);
}

// True only when the folder differs, compared as written, not as it resolves on disk. Clearing the
// map ends every GpuModel that Find handed out, so after a true result those pointers must be
// fetched again. Failed names are forgotten too and get another try in the new folder.
bool ModelLibrary::UseFolder(const std::filesystem::path& assets) {
    if (assets == assets_) return false;
    assets_ = assets;
    models_.clear();
    return true;
}

// A failed load is stored like a good one, so a missing file is read and logged once, not at every
// call. The library keeps ownership; callers must allow for null.
GpuModel* ModelLibrary::Find(const std::string& name) {
    auto found = models_.find(name);
    if (found == models_.end()) found = models_.emplace(name, Load(name)).first;
    return found->second.get();
}

std::unique_ptr<GpuModel> ModelLibrary::Load(const std::string& name) {
    const auto file = assets_ / "models" / (name + ".glb");
    Result<Model> read = ModelReader::Read(file, ModelReader::Images::Decode);
    if (!read) {
        Debug::LogError(read.error());
        return nullptr;
    }
    auto m = std::make_unique<GpuModel>();
    m->model = std::move(*read);
    Model& model = m->model;

    glGenVertexArrays(1, &m->vao);
    glGenBuffers(1, &m->vbo);
    glGenBuffers(1, &m->ibo);
    // The vertex array records the attribute pointers and the index buffer bound while it is
    // current, so it is bound first and released only after the last attribute is set.
    glBindVertexArray(m->vao);
    glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(model.vertices.size() * sizeof(ModelVertex)),
                 model.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(model.indices.size() * sizeof(std::uint32_t)),
                 model.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, normal)));
    glEnableVertexAttribArray(WorldShader::kJointsLocation);
    glVertexAttribIPointer(WorldShader::kJointsLocation, 4, GL_UNSIGNED_BYTE, stride,
                           at(offsetof(ModelVertex, joints)));
    glEnableVertexAttribArray(WorldShader::kWeightsLocation);
    glVertexAttribPointer(WorldShader::kWeightsLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(ModelVertex, weights)));
    glEnableVertexAttribArray(WorldShader::kUvLocation);
    glVertexAttribPointer(WorldShader::kUvLocation, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, uv)));
    glBindVertexArray(0);

    // Starts with white everywhere, so an image without pixels leaves its material with the base
    // colour alone. The list runs parallel to model.textures, and materials naming the same index
    // share one GL name.
    std::vector<std::uint32_t> textures(model.textures.size(), white_);
    for (std::size_t t = 0; t < model.textures.size(); ++t) {
        const ModelTexture& texture = model.textures[t];
        if (!texture.pixels.empty()) textures[t] = UploadTexture(texture.width, texture.height, texture.pixels.data());
    }
    for (const ModelMaterial& material : model.materials) {
        GpuMaterial g;
        // Colours are lit as written, as the levels' colours are: the scripts write them that way.
        g.color = material.baseColor;
        g.emission = material.emissive;
        g.texture =
            material.baseColorTexture >= 0 ? textures[static_cast<std::size_t>(material.baseColorTexture)] : white_;
        // Glossy and wet things catch the flashlight; cloth and skin hardly. A roughness map says so per
        // texel, in the surface's alpha.
        const ModelTexture* normal = Decoded(model, material.normalTexture);
        const ModelTexture* rough = Decoded(model, material.metallicRoughnessTexture);
        // Smooth gives the most shine, capped at 0.8: roughness 0.25 gives 0.75 * 0.8 = 0.6, and
        // roughness 1 gives 0.
        g.shine = std::clamp(1.0f - material.roughness, 0.0f, 1.0f) * 0.8f;
        if (normal || rough) {
            int width = 0, height = 0;
            const std::vector<std::uint8_t> pixels = SurfacePixels(normal, rough, width, height);
            g.surface = UploadTexture(width, height, pixels.data());
            g.normalMapped = normal != nullptr;
            if (rough) g.shine = 0.8f;
        }
        m->materials.push_back(g);
    }
    // The clips are looked up once by name, so clips[c] belongs to kFigureClipNames[c].
    for (std::size_t c = 0; c < kFigureClips; ++c) m->clips[c] = model.FindAnimation(kFigureClipNames[c]);
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        // If several nodes are called "head" the last one counts, whereas the first node with a
        // skin decides the skin.
        if (model.nodes[n].name == "head") m->head = static_cast<int>(n);
        if (model.nodes[n].skin >= 0 && m->skin < 0) m->skin = model.nodes[n].skin;
    }
    // Centre and radius make a sphere round the bounds: a box of 1 by 2 by 2 has a diagonal of 3,
    // so its radius is 1.5, or 2.25 with a skin.
    m->centre = 0.5f * (model.boundsMin + model.boundsMax);
    // A pose reaches past the rest pose's bounds (arms raised, a lunge): half again for a figure.
    m->radius = 0.5f * glm::length(model.boundsMax - model.boundsMin) * (model.skins.empty() ? 1.0f : 1.5f);

    // What the GL holds now need not be kept twice.
    model.vertices = {};
    model.indices = {};
    model.textures = {};
    // The pose is built from the model in its final place inside m, not from a local copy. It is
    // sampled with no input and finished before World is read, and the results go into rest, one
    // per node, so the rest pose is still at hand after pose is sampled again.
    m->pose = std::make_unique<ModelPose>(model);
    m->pose->Sample({}, {}, 1.0f);
    m->pose->Finish();
    m->rest.resize(model.nodes.size());
    for (std::size_t n = 0; n < model.nodes.size(); ++n) m->rest[n] = m->pose->World(static_cast<int>(n));
    return m;
}

}  // namespace engine
