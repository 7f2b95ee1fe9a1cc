#pragma once
// Reads a binary glTF model (.glb): meshes, materials (base colour, normal, roughness and metal,
// emissive), their PNG textures, the node hierarchy, skins and animation clips. Everything the
// file says is checked before it is used, so a broken or hostile file is refused with one message
// naming the file and the part at fault:
//   "assets/models/nurse.glb: meshes[0].primitives[1]: JOINTS_0: joint 51 of a skin of 40 joints"
// Only what is inside the file is read: a reference to another file is refused.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/core/Result.h"
#include "platform/model/Model.h"

namespace engine {

class ModelReader {
public:
    static constexpr std::size_t kFileLimit = 16u << 20;
    static constexpr int kMaxTextureSize = 2048;
    static constexpr std::size_t kMaxVertices = 1u << 20;

    enum class Images { Decode, Skip };

    // Headless runs skip the images: nothing draws them, and their pixels would only take memory.
    static Result<Model> Read(const std::filesystem::path& file, Images images);
    // `name` stands for the file in messages.
    static Result<Model> Parse(std::span<const std::uint8_t> bytes, const std::string& name, Images images);
};

}  // namespace engine
