// A model file from anywhere: it is refused with a message naming it, or what it holds is safe to draw:
// every index names a vertex, every joint a joint of the largest skin, every parent an earlier node,
// every animated node a node, every decoded picture the size it claims.
#include "fuzz/FuzzTarget.h"
#include "platform/model/ModelReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::Model;
    const engine::Result<Model> m =
        engine::ModelReader::Parse(std::span(data, size), "fuzz.glb", engine::ModelReader::Images::Decode);
    if (!m) {
        fuzz::Check(m.error().rfind("fuzz.glb: ", 0) == 0, "a refusal names the file");
        return 0;
    }
    for (const std::uint32_t index : m->indices) fuzz::Check(index < m->vertices.size(), "indices name vertices");
    for (const engine::ModelVertex& v : m->vertices)
        for (const std::uint8_t joint : v.joints) fuzz::Check(joint < Model::kMaxJoints, "joints in range");
    for (std::size_t n = 0; n < m->nodes.size(); ++n) {
        fuzz::Check(m->nodes[n].parent < static_cast<int>(n), "parents come first");
        fuzz::Check(m->nodes[n].mesh < static_cast<int>(m->meshes.size()), "meshes exist");
    }
    for (const engine::ModelMesh& mesh : m->meshes)
        for (const engine::ModelPrimitive& p : mesh.primitives)
            fuzz::Check(p.firstIndex + p.indexCount <= m->indices.size(), "primitives inside the indices");
    for (const engine::ModelAnimation& a : m->animations)
        for (const engine::AnimationChannel& c : a.channels) {
            fuzz::Check(c.node >= 0 && c.node < static_cast<int>(m->nodes.size()), "animated nodes exist");
            fuzz::Check(!c.times.empty() && c.times.size() == c.values.size(), "one value per key");
        }
    for (const engine::ModelTexture& t : m->textures)
        fuzz::Check(t.pixels.size() == static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4,
                    "pictures as large as they say");
    return 0;
}
