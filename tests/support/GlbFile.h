#pragma once
// Small binary glTF files made in memory, for the model reader's tests and fuzz seeds: a JSON
// chunk and a binary chunk, each padded as the format asks.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::uint8_t> Glb(std::string json, std::vector<std::uint8_t> bin) {
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin.push_back(0);
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    u32(2);
    u32(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    u32(static_cast<std::uint32_t>(json.size()));
    out.insert(out.end(), {'J', 'S', 'O', 'N'});
    out.insert(out.end(), json.begin(), json.end());
    u32(static_cast<std::uint32_t>(bin.size()));
    out.insert(out.end(), {'B', 'I', 'N', 0});
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

// One triangle (0,0,0) (1,0,0) (0,1,0) with indices 0 1 2, under a root node moved 2 m along +X.
inline const char* const kTriangleJson =
    R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "scene": 0,)"
    R"( "nodes": [{"name": "Root", "children": [1]}, {"mesh": 0, "translation": [2, 0, 0]}],)"
    R"( "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "mode": 4}]}],)"
    R"( "buffers": [{"byteLength": 44}],)"
    R"( "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],)"
    R"( "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},)"
    R"( {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})";

inline std::vector<std::uint8_t> TriangleBin() {
    const float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::uint16_t indices[3] = {0, 1, 2};
    std::vector<std::uint8_t> bin(44, 0);
    std::memcpy(bin.data(), positions, sizeof positions);
    std::memcpy(bin.data() + 36, indices, sizeof indices);
    return bin;
}

inline std::vector<std::uint8_t> TriangleGlb() {
    return Glb(kTriangleJson, TriangleBin());
}

}  // namespace testsupport
