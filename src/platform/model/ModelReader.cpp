/*
 * Turns the bytes of a binary glTF file into a Model, or into a message naming the file and the
 * part at fault. Read loads the bytes and Parse has tinygltf take them apart, with callbacks that
 * keep it from other files and from decoding images. Converter then copies the result pass by
 * pass, reaching accessor data through View, which checks its bounds, and mirroring X on the way.
 * Later passes lean on what earlier ones recorded, above all order_, which maps the file's node
 * indices to the model's.
 */
#include "platform/model/ModelReader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <optional>

#include "platform/core/FileReader.h"

namespace engine {
namespace {

// Where in the file a fault is, and the file's name, for every message.
struct Where {
    // Held by reference, so the name must outlive this object and the Converter that contains it.
    const std::string& file;
    Failure operator()(const std::string& part, const std::string& what) const {
        return Failure{file + ": " + part + ": " + what};
    }
};

// Gives text such as "meshes[2]". Besides serving messages, it is what SkinnedJoints matches to
// find a mesh's primitives, so its form matters.
std::string At(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Negative indices are out of range, which covers the -1 that tinygltf uses for a reference the
// file leaves out.
template <class List>
bool InRange(const List& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// A checked view of an accessor's elements inside its buffer.
struct Elements {
    // Points into a buffer of the parsed file, so a view is good only while that tinygltf model
    // lives.
    const unsigned char* data = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;

    // Values are copied out with memcpy because an element may start at an address not aligned for
    // its type. A normalized byte of 255 becomes 1, while an unnormalized one stays 255, as joint
    // indices need. Types outside the three handled give 0; the lists the callers pass to View do
    // not let them through.
    float Component(std::size_t element, int c) const {
        const unsigned char* p = data + element * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p + 4 * c, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
                const float v = p[c];
                return normalized ? v / 255.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p + 2 * c, 2);
                return normalized ? static_cast<float>(v) / 65535.0f : static_cast<float>(v);
            }
            default:
                return 0.0f;
        }
    }
    // Whatever is neither a byte nor a short is read as four bytes, so View must have limited the
    // type to the three unsigned ones first.
    std::uint32_t Index(std::size_t element) const {
        const unsigned char* p = data + element * stride;
        if (componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return p[0];
        if (componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
};

// An unknown type has size 0. View looks the size up only after the type has passed its allowed
// list, which names types known here.
int ComponentSize(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_INT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// Types without a case, such as 2 x 2 matrices, count 0, which matches no width the callers ask
// for, so View refuses them.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        case TINYGLTF_TYPE_MAT4:
            return 16;
        default:
            return 0;
    }
}

// The accessor `index` as `components` values per element of one of the `allowed` component types.
Result<Elements> View(const tinygltf::Model& g, int index, int components, std::initializer_list<int> allowed,
                      const Where& where, const std::string& part) {
    if (!InRange(g.accessors, index)) return where(part, "no accessor " + std::to_string(index));
    const tinygltf::Accessor& a = g.accessors[static_cast<std::size_t>(index)];
    if (a.sparse.isSparse) return where(part, "sparse accessors are not read");
    if (ComponentCount(a.type) != components)
        return where(part, "expected " + std::to_string(components) + " values per element");
    if (std::find(allowed.begin(), allowed.end(), a.componentType) == allowed.end())
        return where(part, "component type " + std::to_string(a.componentType) + " is not one read here");
    // An empty accessor is refused so that count - 1 below cannot wrap round. The upper limit also
    // bounds what Floats allocates for its copy.
    if (a.count == 0 || a.count > ModelReader::kMaxVertices * 4) return where(part, "element count out of range");
    if (!InRange(g.bufferViews, a.bufferView)) return where(part, "no buffer view");
    const tinygltf::BufferView& v = g.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (!InRange(g.buffers, v.buffer)) return where(part, "no buffer");
    const std::vector<unsigned char>& buffer = g.buffers[static_cast<std::size_t>(v.buffer)].data;
    const std::uint64_t element = static_cast<std::uint64_t>(ComponentSize(a.componentType)) * components;
    // A stride of 0 is glTF's way of saying that the elements are packed with no gap.
    const std::uint64_t stride = v.byteStride ? v.byteStride : element;
    const std::uint64_t start = static_cast<std::uint64_t>(v.byteOffset) + a.byteOffset;
    // The last element needs its own bytes but not the gap after it: three elements of 12 bytes at
    // a stride of 16 take 16 * 2 + 12 = 44 bytes, not 48.
    const std::uint64_t end = start + stride * (a.count - 1) + element;
    // The elements must fit in the buffer view and the view in the buffer, so an accessor cannot
    // run on into a neighbouring view's data. A stride below the element size would make elements
    // overlap.
    if (stride < element ||
        static_cast<std::uint64_t>(a.byteOffset) + stride * (a.count - 1) + element > v.byteLength ||
        static_cast<std::uint64_t>(v.byteOffset) + v.byteLength > buffer.size() || end > buffer.size())
        return where(part, "reaches past the end of its buffer");
    Elements e;
    e.data = buffer.data() + start;
    e.stride = static_cast<std::size_t>(stride);
    e.count = a.count;
    e.componentType = a.componentType;
    e.components = components;
    e.normalized = a.normalized;
    return e;
}

bool Finite(float f) {
    return std::isfinite(f);
}

// glTF is right-handed with the model's left at +X; the game is left-handed with its right at +X.
// Everything read crosses over by mirroring X: points and normals, and rotations and matrices as
// the mirror sees them (S R S with S = diag(-1, 1, 1)).
glm::vec3 Mirror(glm::vec3 v) {
    return {-v.x, v.y, v.z};
}
glm::quat Mirror(glm::quat q) {
    // A mirror in X keeps turns about X and reverses turns about Y and Z. A quarter turn about Y,
    // with y = 0.707, comes out with y = -0.707, a quarter turn the other way.
    return {q.w, q.x, -q.y, -q.z};
}
glm::mat4 Mirror(glm::mat4 m) {
    // S M S negates an entry once for its column and once for its row. Entry [0][0] is negated
    // twice and so keeps its sign, while the translation's x at [3][0] flips.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if ((c == 0) != (r == 0)) m[c][r] = -m[c][r];
    return m;
}

// An accessor's floats, `n` per element, all finite.
Result<std::vector<float>> Floats(const tinygltf::Model& g, int index, int n, const Where& where,
                                  const std::string& part) {
    Result<Elements> e = View(g, index, n, {TINYGLTF_COMPONENT_TYPE_FLOAT}, where, part);
    if (!e) return Failure{e.error()};
    std::vector<float> out(e->count * static_cast<std::size_t>(n));
    // The copy is packed whatever the stride in the file was: value c of element i lands at i * n
    // + c.
    for (std::size_t i = 0; i < e->count; ++i)
        for (int c = 0; c < n; ++c) {
            const float f = e->Component(i, c);
            // Refusing these here spares the users of positions, normals, key times and matrices a
            // test of their own. Weights are read through View directly and are tested in
            // Primitive.
            if (!Finite(f)) return where(part, "a value that is not a finite number");
            out[i * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)] = f;
        }
    return out;
}

// Images are read only as PNG, no larger than the game uses, checked before decoding so a file
// claiming a huge picture costs nothing.
Result<ModelTexture> DecodePng(const unsigned char* bytes, std::size_t size, bool decode, const Where& where,
                               const std::string& part) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first because the comparisons here and the size fields at 16 and 20
    // read within the first 24 bytes.
    if (size < 24 || std::memcmp(bytes, kPng, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return where(part, "only PNG images are read");
    // PNG stores its numbers with the highest byte first, so the bytes 0, 0, 2, 0 make 512.
    auto big = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    const std::uint32_t w = big(16), h = big(20);
    if (w == 0 || h == 0 || w > ModelReader::kMaxTextureSize || h > ModelReader::kMaxTextureSize)
        return where(part, "a picture of " + std::to_string(w) + " x " + std::to_string(h) + " (at most " +
                               std::to_string(ModelReader::kMaxTextureSize) + " on a side)");
    ModelTexture texture;
    // The header has been checked by now, so a read without images still refuses a file with a
    // wrong type or size of picture. The empty texture keeps its place in the list.
    if (!decode) return texture;
    tinygltf::Image image;
    std::string error, warning;
    if (!tinygltf::LoadImageData(&image, 0, &error, &warning, 0, 0, bytes, static_cast<int>(size), nullptr))
        return where(part, "the picture does not decode");
    // ModelTexture holds four bytes a pixel, so a picture of 2 x 2 must come out as exactly 16
    // bytes.
    if (image.bits != 8 || image.component != 4 ||
        image.image.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return where(part, "decoded to an unexpected pixel layout");
    texture.width = image.width;
    texture.height = image.height;
    texture.pixels = std::move(image.image);
    return texture;
}

// The library hands its image callback bytes it may no longer own when a file is malformed, so it
// is told to keep nothing; the images are decoded afterwards from the checked buffer views.
bool KeepNoImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Reporting success lets the library carry on with the rest of the file.
    return true;
}

// The four file callbacks cut the library off from the disk: no file exists, a path comes back
// unexpanded, and reading and writing fail.
bool NoFile(const std::string&, void*) {
    return false;
}
std::string SamePath(const std::string& path, void*) {
    return path;
}
bool ReadNoFile(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "refers to another file ('" + path + "'): a model is one .glb";
    return false;
}
bool WriteNoFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// Builds one Model from a parsed file. It keeps references to the parsed file and the name, which
// must outlive it, and it is good for one Convert, which moves the model out at the end.
class Converter {
public:
    Converter(const tinygltf::Model& g, const std::string& file, bool decode) : g_(g), where_{file}, decode_(decode) {}

    Result<Model> Convert() {
        // The order matters. Nodes fills order_, which Skins and Animations need; Meshes lists the
        // skinned primitives and Skins the joints that SkinnedJoints compares; Bounds follows
        // nodes into meshes. The first failure ends the conversion.
        if (auto r = Textures(); !r) return Failure{r.error()};
        if (auto r = Materials(); !r) return Failure{r.error()};
        if (auto r = Nodes(); !r) return Failure{r.error()};
        if (auto r = Meshes(); !r) return Failure{r.error()};
        if (auto r = Skins(); !r) return Failure{r.error()};
        if (auto r = SkinnedJoints(); !r) return Failure{r.error()};
        if (auto r = Animations(); !r) return Failure{r.error()};
        Bounds();
        return std::move(m_);
    }

private:
    Result<> Textures() {
        // Each image adds one texture, decoded or not, so an image's index in the file is also its
        // index in the model. Image relies on this when it returns a source as a texture index.
        for (std::size_t i = 0; i < g_.images.size(); ++i) {
            const tinygltf::Image& image = g_.images[i];
            const std::string part = At("images", i);
            if (!InRange(g_.bufferViews, image.bufferView)) return where_(part, "not in the file's binary data");
            const tinygltf::BufferView& v = g_.bufferViews[static_cast<std::size_t>(image.bufferView)];
            if (!InRange(g_.buffers, v.buffer)) return where_(part, "no buffer");
            const std::vector<unsigned char>& buffer = g_.buffers[static_cast<std::size_t>(v.buffer)].data;
            // The view must be checked against its buffer before DecodePng is given a pointer into
            // it, since that function can only go by the size it is told.
            if (static_cast<std::uint64_t>(v.byteOffset) + v.byteLength > buffer.size())
                return where_(part, "reaches past the end of its buffer");
            Result<ModelTexture> t = DecodePng(buffer.data() + v.byteOffset, v.byteLength, decode_, where_, part);
            if (!t) return Failure{t.error()};
            m_.textures.push_back(std::move(*t));
        }
        return {};
    }

    // A material's texture slot as an image index, -1 when the slot is empty.
    Result<int> Image(int texture, const std::string& part) {
        // A slot names a texture and the texture names an image. If slot value 2 leads to a
        // texture whose source is 0, the result is 0. An empty slot is a success with -1, not a
        // failure.
        if (texture < 0) return -1;
        if (!InRange(g_.textures, texture)) return where_(part, "no texture " + std::to_string(texture));
        const int source = g_.textures[static_cast<std::size_t>(texture)].source;
        if (!InRange(g_.images, source)) return where_(part, "texture without an image");
        return source;
    }

    Result<> Materials() {
        for (std::size_t i = 0; i < g_.materials.size(); ++i) {
            const tinygltf::Material& in = g_.materials[i];
            const std::string part = At("materials", i);
            ModelMaterial out;
            out.name = in.name;
            const auto& pbr = in.pbrMetallicRoughness;
            // The factors are vectors as long as the file made them, so their length is checked
            // before the fixed loops index into them.
            if (pbr.baseColorFactor.size() != 4) return where_(part, "baseColorFactor needs 4 values");
            for (int c = 0; c < 4; ++c) out.baseColor[c] = static_cast<float>(pbr.baseColorFactor[c]);
            out.metallic = static_cast<float>(pbr.metallicFactor);
            out.roughness = static_cast<float>(pbr.roughnessFactor);
            if (in.emissiveFactor.size() != 3) return where_(part, "emissiveFactor needs 3 values");
            for (int c = 0; c < 3; ++c) out.emissive[c] = static_cast<float>(in.emissiveFactor[c]);
            out.doubleSided = in.doubleSided;
            // A dot product with ones adds up the components, and one NaN or infinity spoils the
            // sum, so a single test covers the whole vector. Factors so large that their sum
            // overflows are refused too.
            if (!Finite(out.metallic) || !Finite(out.roughness) || !Finite(glm::dot(out.baseColor, glm::vec4(1.0f))) ||
                !Finite(glm::dot(out.emissive, glm::vec3(1.0f))))
                return where_(part, "a factor that is not a finite number");
            // The four slots are looked up before any is tested; if several are wrong, the first
            // in the order of the list below is the one reported.
            Result<int> base = Image(pbr.baseColorTexture.index, part + ".baseColorTexture");
            Result<int> normal = Image(in.normalTexture.index, part + ".normalTexture");
            Result<int> metal = Image(pbr.metallicRoughnessTexture.index, part + ".metallicRoughnessTexture");
            Result<int> glow = Image(in.emissiveTexture.index, part + ".emissiveTexture");
            for (const Result<int>* r : {&base, &normal, &metal, &glow})
                if (!*r) return Failure{r->error()};
            out.baseColorTexture = *base;
            out.normalTexture = *normal;
            out.metallicRoughnessTexture = *metal;
            out.emissiveTexture = *glow;
            m_.materials.push_back(std::move(out));
        }
        return {};
    }

    // Nodes in an order where every parent comes before its children.
    Result<> Nodes() {
        const std::size_t n = g_.nodes.size();
        // The file lists children, while ModelNode names a parent, so the lists are inverted here;
        // -1 marks a root.
        std::vector<int> parent(n, -1);
        for (std::size_t i = 0; i < n; ++i)
            for (const int child : g_.nodes[i].children) {
                if (!InRange(g_.nodes, child) || static_cast<std::size_t>(child) == i)
                    return where_(At("nodes", i), "child " + std::to_string(child) + " is not another node");
                // A child listed twice by the same node is caught here as well. With at most one
                // parent per node, the walk below can add each node only once, so it ends.
                if (parent[static_cast<std::size_t>(child)] != -1)
                    return where_(At("nodes", static_cast<std::size_t>(child)), "has two parents");
                parent[static_cast<std::size_t>(child)] = static_cast<int>(i);
            }
        order_.assign(n, -1);
        std::vector<int> sequence;
        sequence.reserve(n);
        // The roots go in first. The loop after this one then appends the children of each entry
        // while it reads on through the growing list, so a parent stands before its children.
        for (std::size_t i = 0; i < n; ++i)
            if (parent[i] == -1) sequence.push_back(static_cast<int>(i));
        for (std::size_t k = 0; k < sequence.size(); ++k)
            for (const int child : g_.nodes[static_cast<std::size_t>(sequence[k])].children) sequence.push_back(child);
        // Nodes in a loop all have parents, so no root leads to them: if 0 and 1 are each other's
        // child, the sequence stays empty while n is 2.
        if (sequence.size() != n) return where_("nodes", "the hierarchy has a loop");
        // This inverts the sequence. If file node 0 is the child of node 1, the sequence is 1, 0,
        // so order_[1] is 0 and order_[0] is 1.
        for (std::size_t k = 0; k < n; ++k) order_[static_cast<std::size_t>(sequence[k])] = static_cast<int>(k);

        // Nodes are added in sequence order, which is what makes the positions in order_ true
        // indices into m_.nodes. Skipping or reordering a node here would break parents, joints
        // and animation targets.
        for (const int index : sequence) {
            const tinygltf::Node& in = g_.nodes[static_cast<std::size_t>(index)];
            const std::string part = At("nodes", static_cast<std::size_t>(index));
            ModelNode out;
            out.name = in.name;
            out.parent = parent[static_cast<std::size_t>(index)] < 0
                             ? -1
                             : order_[static_cast<std::size_t>(parent[static_cast<std::size_t>(index)])];
            // ModelNode has no place for a matrix, and animation channels replace translation,
            // rotation and scale one by one.
            if (!in.matrix.empty()) return where_(part, "a matrix instead of translation, rotation and scale");
            if (!in.translation.empty()) {
                if (in.translation.size() != 3) return where_(part, "translation needs 3 values");
                out.translation =
                    Mirror(glm::vec3(glm::dvec3(in.translation[0], in.translation[1], in.translation[2])));
            }
            if (!in.rotation.empty()) {
                // The file stores x, y, z, w, but the glm constructor takes w first.
                if (in.rotation.size() != 4) return where_(part, "rotation needs 4 values");
                out.rotation =
                    Mirror(glm::quat(static_cast<float>(in.rotation[3]), static_cast<float>(in.rotation[0]),
                                     static_cast<float>(in.rotation[1]), static_cast<float>(in.rotation[2])));
            }
            if (!in.scale.empty()) {
                // Scale is not mirrored: it acts along each axis, and negating X twice changes
                // nothing.
                if (in.scale.size() != 3) return where_(part, "scale needs 3 values");
                out.scale = {in.scale[0], in.scale[1], in.scale[2]};
            }
            // The products carry a NaN or infinity from any of the three through to the sum, even
            // where the other factor is 0, since infinity times 0 is NaN. Finite values whose
            // products overflow are refused too.
            if (!Finite(glm::dot(out.translation, out.scale) + glm::dot(out.scale, out.scale) +
                        glm::dot(out.rotation, out.rotation)))
                return where_(part, "a value that is not a finite number");
            // Negative means none and passes through. Other indices need no translation, because
            // meshes and skins are added in the file's order, unlike nodes.
            if (in.mesh >= 0 && !InRange(g_.meshes, in.mesh)) return where_(part, "no mesh " + std::to_string(in.mesh));
            if (in.skin >= 0 && !InRange(g_.skins, in.skin)) return where_(part, "no skin " + std::to_string(in.skin));
            out.mesh = in.mesh;
            out.skin = in.skin;
            m_.nodes.push_back(std::move(out));
        }
        return {};
    }

    Result<> Meshes() {
        for (std::size_t i = 0; i < g_.meshes.size(); ++i) {
            ModelMesh mesh;
            for (std::size_t p = 0; p < g_.meshes[i].primitives.size(); ++p) {
                // The name, such as "meshes[0].primitives[1]", is also stored with skinned
                // primitives, and SkinnedJoints reads the mesh back from its start.
                Result<ModelPrimitive> primitive =
                    Primitive(g_.meshes[i].primitives[p], At("meshes", i) + "." + At("primitives", p));
                if (!primitive) return Failure{primitive.error()};
                mesh.primitives.push_back(*primitive);
            }
            m_.meshes.push_back(std::move(mesh));
        }
        return {};
    }

    Result<ModelPrimitive> Primitive(const tinygltf::Primitive& in, const std::string& part) {
        // tinygltf gives -1 for a mode left unset, and glTF's default is triangles.
        if (in.mode != TINYGLTF_MODE_TRIANGLES && in.mode != -1) return where_(part, "only triangles are drawn");
        if (in.material >= 0 && !InRange(g_.materials, in.material))
            return where_(part, "no material " + std::to_string(in.material));
        // Gives the accessor's index, or -1 when the primitive lacks the attribute.
        auto attribute = [&](const char* name) {
            const auto found = in.attributes.find(name);
            return found == in.attributes.end() ? -1 : found->second;
        };
        if (attribute("POSITION") < 0) return where_(part, "no POSITION");
        auto positions = Floats(g_, attribute("POSITION"), 3, where_, part + ": POSITION");
        if (!positions) return Failure{positions.error()};
        // The positions set the vertex count; the other attributes must match it, and indices must
        // stay below it.
        const std::size_t count = positions->size() / 3;
        // The limit is on the whole model: m_.vertices holds what earlier primitives added, and
        // primitives sharing an accessor each get a copy of its vertices.
        if (m_.vertices.size() + count > ModelReader::kMaxVertices) return where_(part, "too many vertices");
        // The vertices are gathered here and join the model at the very end. Until then
        // m_.vertices.size() is the index this primitive's first vertex will have, which the
        // skinned run and the index base below both use.
        std::vector<ModelVertex> vertices(count);
        for (std::size_t v = 0; v < count; ++v) vertices[v].position = Mirror(glm::make_vec3(&(*positions)[3 * v]));
        auto same = [&](std::size_t n, const char* name) -> Result<> {
            if (n != count) return where_(part, std::string(name) + ": not one value per vertex");
            return {};
        };
        // Without normals the vertices keep ModelVertex's default, straight up.
        if (const int a = attribute("NORMAL"); a >= 0) {
            auto normals = Floats(g_, a, 3, where_, part + ": NORMAL");
            if (!normals) return Failure{normals.error()};
            if (auto r = same(normals->size() / 3, "NORMAL"); !r) return Failure{r.error()};
            for (std::size_t v = 0; v < count; ++v) vertices[v].normal = Mirror(glm::make_vec3(&(*normals)[3 * v]));
        }
        // Texture coordinates are not mirrored, as they lie on the picture and not in space;
        // without them they stay 0.
        if (const int a = attribute("TEXCOORD_0"); a >= 0) {
            auto uvs = Floats(g_, a, 2, where_, part + ": TEXCOORD_0");
            if (!uvs) return Failure{uvs.error()};
            if (auto r = same(uvs->size() / 2, "TEXCOORD_0"); !r) return Failure{r.error()};
            for (std::size_t v = 0; v < count; ++v) vertices[v].uv = glm::make_vec2(&(*uvs)[2 * v]);
        }
        const int jointsAt = attribute("JOINTS_0"), weightsAt = attribute("WEIGHTS_0");
        // True when exactly one of the two is present, since neither says anything without the
        // other.
        if ((jointsAt < 0) != (weightsAt < 0)) return where_(part, "JOINTS_0 and WEIGHTS_0 come together");
        if (jointsAt >= 0) {
            Result<Elements> joints =
                View(g_, jointsAt, 4, {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                     where_, part + ": JOINTS_0");
            if (!joints) return Failure{joints.error()};
            Result<Elements> weights = View(g_, weightsAt, 4,
                                            {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                             TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                                            where_, part + ": WEIGHTS_0");
            if (!weights) return Failure{weights.error()};
            if (auto r = same(joints->count, "JOINTS_0"); !r) return Failure{r.error()};
            if (auto r = same(weights->count, "WEIGHTS_0"); !r) return Failure{r.error()};
            for (std::size_t v = 0; v < count; ++v) {
                glm::vec4 w;
                for (int c = 0; c < 4; ++c) {
                    // A float holds any 16-bit index exactly. The limit is tested before the cast
                    // because a byte cannot hold an index such as 300. The test covers all four
                    // slots, even those whose weight is 0.
                    const float joint = joints->Component(v, c);
                    if (joint >= static_cast<float>(Model::kMaxJoints))
                        return where_(part, "JOINTS_0: joint " + std::to_string(static_cast<int>(joint)) +
                                                " (at most " + std::to_string(Model::kMaxJoints) + " joints)");
                    vertices[v].joints[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(joint);
                    w[c] = weights->Component(v, c);
                }
                const float sum = w.x + w.y + w.z + w.w;
                // The sum must be above 0 because it is divided by next. Negative weights are
                // tested one by one, since 2 and -1 would still add up to a positive sum.
                if (!Finite(sum) || sum <= 0.0f || glm::any(glm::lessThan(w, glm::vec4(0.0f))))
                    return where_(part, "WEIGHTS_0: a vertex without weights");
                // Dividing by the sum makes the weights add up to 1: 2, 1, 1, 0 becomes 0.5, 0.25,
                // 0.25, 0. It also evens out byte weights that are not marked normalized.
                vertices[v].weights = w / sum;
            }
            // How many joints are allowed depends on the skin of the node that draws the mesh, and
            // skins are not converted yet, so the run is noted for SkinnedJoints to check.
            skinnedPrimitives_.push_back({m_.vertices.size(), count, part});
        }

        ModelPrimitive out;
        out.material = in.material;
        out.firstIndex = static_cast<std::uint32_t>(m_.indices.size());
        // Indices in the file count from this primitive's own first vertex, while the model has
        // one array for all. With 100 vertices already there, index 5 becomes 105.
        const std::uint32_t base = static_cast<std::uint32_t>(m_.vertices.size());
        if (in.indices >= 0) {
            Result<Elements> indices =
                View(g_, in.indices, 1,
                     {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                      TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                     where_, part + ": indices");
            if (!indices) return Failure{indices.error()};
            if (indices->count % 3 != 0) return where_(part, "indices: not whole triangles");
            for (std::size_t k = 0; k < indices->count; ++k) {
                const std::uint32_t index = indices->Index(k);
                // Tested before the base is added, so that an index cannot reach past this
                // primitive into the next one's vertices.
                if (index >= count)
                    return where_(part, "indices: vertex " + std::to_string(index) + " of " + std::to_string(count));
                m_.indices.push_back(base + index);
            }
        } else {
            // Without indices, each three vertices in turn form a triangle, so the indices simply
            // count up.
            if (count % 3 != 0) return where_(part, "not whole triangles");
            for (std::uint32_t k = 0; k < count; ++k) m_.indices.push_back(base + k);
        }
        // The count is a multiple of 3 in both branches, so the swap below meets whole triangles.
        out.indexCount = static_cast<std::uint32_t>(m_.indices.size()) - out.firstIndex;
        // The mirror turns the winding: swap two corners of each triangle so fronts stay fronts.
        for (std::uint32_t k = out.firstIndex; k + 2 < out.firstIndex + out.indexCount; k += 3)
            std::swap(m_.indices[k + 1], m_.indices[k + 2]);
        // This must stay after the last use of m_.vertices.size() as this primitive's start.
        m_.vertices.insert(m_.vertices.end(), vertices.begin(), vertices.end());
        return out;
    }

    Result<> Skins() {
        for (std::size_t i = 0; i < g_.skins.size(); ++i) {
            const tinygltf::Skin& in = g_.skins[i];
            const std::string part = At("skins", i);
            // The upper limit is the size of the array ModelPose::Joints fills; it would leave out
            // any joints beyond that.
            if (in.joints.empty() || in.joints.size() > Model::kMaxJoints)
                return where_(part, "needs 1 to " + std::to_string(Model::kMaxJoints) + " joints");
            ModelSkin out;
            for (const int joint : in.joints) {
                if (!InRange(g_.nodes, joint)) return where_(part, "joint " + std::to_string(joint) + " is no node");
                // The node index is translated, but the joint keeps its place in the list, because
                // the vertices refer to joints by that place.
                out.joints.push_back(order_[static_cast<std::size_t>(joint)]);
            }
            // A skin without matrices gets identities, as glTF defines.
            out.inverseBind.assign(in.joints.size(), glm::mat4(1.0f));
            if (in.inverseBindMatrices >= 0) {
                auto matrices = Floats(g_, in.inverseBindMatrices, 16, where_, part + ": inverseBindMatrices");
                if (!matrices) return Failure{matrices.error()};
                // More matrices than joints are accepted, and the extra ones are ignored.
                if (matrices->size() / 16 < in.joints.size())
                    return where_(part, "fewer inverse bind matrices than joints");
                for (std::size_t j = 0; j < in.joints.size(); ++j)
                    out.inverseBind[j] = Mirror(glm::make_mat4(&(*matrices)[16 * j]));
            }
            m_.skins.push_back(std::move(out));
        }
        return {};
    }

    // Every skinned primitive's joints must exist in the skin of each node that draws it.
    Result<> SkinnedJoints() {
        // One mesh may be drawn by several nodes with different skins, so the check goes node by
        // node. A joint index of 10 passes with a skin of 20 joints and fails with one of 8.
        for (std::size_t n = 0; n < g_.nodes.size(); ++n) {
            const tinygltf::Node& node = g_.nodes[n];
            if (node.mesh < 0 || node.skin < 0) continue;
            const std::size_t joints = m_.skins[static_cast<std::size_t>(node.skin)].joints.size();
            for (const SkinnedRun& run : skinnedPrimitives_) {
                // A run belongs to the node's mesh if its name starts with, say, "meshes[1].", so
                // changing how Meshes builds the name would make this check skip runs.
                if (run.part.rfind(At("meshes", static_cast<std::size_t>(node.mesh)) + ".", 0) != 0) continue;
                for (std::size_t v = run.first; v < run.first + run.count; ++v)
                    for (const std::uint8_t j : m_.vertices[v].joints)
                        if (j >= joints)
                            return where_(run.part, "JOINTS_0: joint " + std::to_string(j) + " of a skin of " +
                                                        std::to_string(joints) + " joints");
            }
        }
        return {};
    }

    Result<> Animations() {
        for (std::size_t i = 0; i < g_.animations.size(); ++i) {
            const tinygltf::Animation& in = g_.animations[i];
            ModelAnimation out;
            out.name = in.name;
            for (std::size_t c = 0; c < in.channels.size(); ++c) {
                const tinygltf::AnimationChannel& ch = in.channels[c];
                const std::string part = At("animations", i) + "." + At("channels", c);
                // Skipped before the target and sampler are looked at, so faults in such a channel
                // do not refuse the file.
                if (ch.target_path == "weights") continue;  // morph targets are not drawn
                AnimationChannel channel;
                if (ch.target_path == "translation")
                    channel.path = ChannelPath::Translation;
                else if (ch.target_path == "rotation")
                    channel.path = ChannelPath::Rotation;
                else if (ch.target_path == "scale")
                    channel.path = ChannelPath::Scale;
                else
                    return where_(part, "unknown path '" + ch.target_path + "'");
                if (!InRange(g_.nodes, ch.target_node)) return where_(part, "no target node");
                // ModelPose uses this index without a check, so it has to be the translated one
                // and in range.
                channel.node = order_[static_cast<std::size_t>(ch.target_node)];
                if (!InRange(in.samplers, ch.sampler)) return where_(part, "no sampler");
                const tinygltf::AnimationSampler& s = in.samplers[static_cast<std::size_t>(ch.sampler)];
                auto times = Floats(g_, s.input, 1, where_, part + ": input");
                if (!times) return Failure{times.error()};
                const bool cubic = s.interpolation == "CUBICSPLINE";
                channel.step = s.interpolation == "STEP";
                // A cubic key stores an in-tangent, the value and an out-tangent. Five cubic
                // rotation keys therefore need 5 * 3 * 4 = 60 floats. For a translation, key 2 has
                // its value at (2 * 3 + 1) * 3 = 21.
                const std::size_t keys = times->size(), perKey = cubic ? 3 : 1;
                const int width = channel.path == ChannelPath::Rotation ? 4 : 3;
                auto values = Floats(g_, s.output, width, where_, part + ": output");
                if (!values) return Failure{values.error()};
                if (values->size() != keys * perKey * static_cast<std::size_t>(width))
                    return where_(part, "not one value per key");
                for (std::size_t k = 0; k < keys; ++k) {
                    const float t = (*times)[k];
                    // Equal times are accepted and make a jump; ModelPose then takes the later of
                    // the two keys. Falling times would break its binary search.
                    if (t < 0.0f || (k > 0 && t < channel.times.back())) return where_(part, "key times must rise");
                    channel.times.push_back(t);
                    // A cubic key's value sits between its two tangents; the curve is drawn straight.
                    const float* v = &(*values)[(k * perKey + (cubic ? 1 : 0)) * static_cast<std::size_t>(width)];
                    // These are the sign changes of the two Mirror functions, written out because
                    // values are kept as x, y, z, w. They must change together with Mirror, or
                    // clips would no longer fit the rest pose.
                    if (channel.path == ChannelPath::Rotation)
                        channel.values.emplace_back(v[0], -v[1], -v[2], v[3]);
                    else if (channel.path == ChannelPath::Translation)
                        channel.values.emplace_back(-v[0], v[1], v[2], 0.0f);
                    else
                        channel.values.emplace_back(v[0], v[1], v[2], 0.0f);
                }
                // Taken before the keys may be cut to one below, so a channel that holds still to
                // the end of the clip still counts towards its length.
                out.duration = std::max(out.duration, channel.times.back());
                // The exporter samples every bone's every property on every frame; one that never
                // changes is kept as a single key, which poses the same for less memory and work.
                const glm::vec4 first = channel.values.front();
                // Each key is compared with the first and not with its neighbour, so a slow drift
                // in tiny steps is still seen as movement.
                if (std::all_of(channel.values.begin(), channel.values.end(), [&](const glm::vec4& v) {
                        return glm::all(glm::lessThan(glm::abs(v - first), glm::vec4(1e-6f)));
                    })) {
                    // Times and values must shrink together, as ModelPose uses one index for both.
                    // The remaining key holds at every time.
                    channel.times.resize(1);
                    channel.values.resize(1);
                    channel.times.shrink_to_fit();
                    channel.values.shrink_to_fit();
                }
                out.channels.push_back(std::move(channel));
            }
            m_.animations.push_back(std::move(out));
        }
        return {};
    }

    // Works out the nodes' matrices as ModelPose::Finish does, but from the rest pose and without
    // a turn, and encloses the drawn vertices. Skins play no part: a skinned mesh is measured
    // where its node puts it.
    void Bounds() {
        std::vector<glm::mat4> world(m_.nodes.size());
        bool any = false;
        // The limits start inside out, so the first vertex replaces both.
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (std::size_t n = 0; n < m_.nodes.size(); ++n) {
            const ModelNode& node = m_.nodes[n];
            const glm::mat4 local = glm::translate(glm::mat4(1.0f), node.translation) * glm::mat4_cast(node.rotation) *
                                    glm::scale(glm::mat4(1.0f), node.scale);
            world[n] = node.parent < 0 ? local : world[static_cast<std::size_t>(node.parent)] * local;
            // The matrix is worked out before this test because children of a node without a mesh
            // still need it.
            if (node.mesh < 0) continue;
            for (const ModelPrimitive& p : m_.meshes[static_cast<std::size_t>(node.mesh)].primitives)
                for (std::uint32_t k = p.firstIndex; k < p.firstIndex + p.indexCount; ++k) {
                    // Going through the indices leaves out vertices that no triangle uses.
                    const glm::vec3 v = glm::vec3(world[n] * glm::vec4(m_.vertices[m_.indices[k]].position, 1.0f));
                    lo = glm::min(lo, v);
                    hi = glm::max(hi, v);
                    any = true;
                }
        }
        // A model that draws nothing keeps the zero bounds and not the inside-out limits.
        if (any) {
            m_.boundsMin = lo;
            m_.boundsMax = hi;
        }
    }

    // The vertices of one skinned primitive, as a start and count in m_.vertices, with the name
    // that ties them to their mesh.
    struct SkinnedRun {
        std::size_t first = 0, count = 0;
        std::string part;
    };
    const tinygltf::Model& g_;
    Where where_;
    bool decode_;
    Model m_;
    std::vector<int> order_;  // file node index → index in m_.nodes
    std::vector<SkinnedRun> skinnedPrimitives_;
};

}  // namespace

Result<Model> ModelReader::Read(const std::filesystem::path& file, Images images) {
    Result<std::string> bytes = FileReader::Read(file, kFileLimit);
    if (!bytes) return Failure{bytes.error()};
    // The span looks into bytes, which lives until Parse is done; the Model returned holds its own
    // copies.
    return Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), file.string(), images);
}

Result<Model> ModelReader::Parse(std::span<const std::uint8_t> bytes, const std::string& name, Images images) {
    // Tested before the library sees the data and before the size is narrowed to unsigned int for
    // the call.
    if (bytes.size() > kFileLimit) return Failure{name + ": larger than " + std::to_string(kFileLimit) + " bytes"};
    tinygltf::TinyGLTF loader;
    // Both sets of callbacks have to be in place before the load, which is when the library would
    // decode images and open other files.
    loader.SetImageLoader(KeepNoImage, nullptr);
    loader.SetFsCallbacks({NoFile, SamePath, ReadNoFile, WriteNoFile, nullptr});
    tinygltf::Model g;
    std::string error, warning;
    const bool loaded =
        loader.LoadBinaryFromMemory(&g, &error, &warning, bytes.data(), static_cast<unsigned int>(bytes.size()), "");
    // Line ends and blanks are trimmed off the library's text before it joins the message; if
    // nothing is left, the fixed wording stands alone.
    if (!loaded) {
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return Failure{name + ": not a readable binary glTF file" + (error.empty() ? "" : ": " + error)};
    }
    // The converter refers to g and name without copying them; both outlast this statement, and
    // the Model is moved out before g is destroyed.
    return Converter(g, name, images == Images::Decode).Convert();
}

}  // namespace engine
