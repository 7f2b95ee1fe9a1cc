/*
 * Checks the model reader with files from disk and with small ones put together in memory. The
 * committed models must load with their images decoded and with them skipped. The good triangle
 * shows how the axes are mirrored, and damaged copies of it show what is refused. Every refusal is
 * expected to carry the name or path that the reader was given.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/model/ModelReader.h"
#include "tests/support/CaseName.h"
#include "tests/support/GlbFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads each model twice, so that skipping the images can be compared with the full read: the
// pixels go, the vertices stay.
TEST(ModelReader, EveryCommittedModelLoadsWithItsTexturesOrWithout) {
    const fs::path folder = fs::path(HH_SOURCE_ASSETS) / "models";
    int models = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".glb") continue;
        ++models;
        SCOPED_TRACE(entry.path().string());
        Result<Model> full = ModelReader::Read(entry.path(), ModelReader::Images::Decode);
        // Has to be an ASSERT, since the lines below dereference the result, which holds no model
        // after a failure.
        ASSERT_TRUE(full) << full.error();
        EXPECT_FALSE(full->indices.empty());
        EXPECT_LT(full->boundsMin.y, full->boundsMax.y);
        for (const ModelTexture& t : full->textures) {
            // Four bytes a pixel, with no padding between rows: a 2 x 2 texture holds 16.
            EXPECT_EQ(t.pixels.size(), static_cast<std::size_t>(t.width * t.height * 4));
        }
        // A figure has its idle clip at least, which every figure plays when nothing else is asked.
        if (!full->skins.empty()) {
            EXPECT_GE(full->FindAnimation("Idle"), 0);
        }

        Result<Model> bare = ModelReader::Read(entry.path(), ModelReader::Images::Skip);
        ASSERT_TRUE(bare) << bare.error();
        for (const ModelTexture& t : bare->textures) {
            EXPECT_TRUE(t.pixels.empty());
        }
        EXPECT_EQ(bare->vertices.size(), full->vertices.size());
    }
    // Without this count a folder holding no .glb files would pass, as the loop would check
    // nothing.
    EXPECT_GT(models, 0);
}

TEST(ModelReader, ReadsATriangleMirroredIntoTheGamesAxes) {
    Result<Model> m = ModelReader::Parse(testsupport::TriangleGlb(), "triangle.glb", ModelReader::Images::Skip);
    ASSERT_TRUE(m) << m.error();
    ASSERT_EQ(m->vertices.size(), 3u);
    ASSERT_EQ(m->indices.size(), 3u);
    // glTF's +X is the model's left; the game's +X is its right.
    EXPECT_FLOAT_EQ(m->vertices[1].position.x, -1.0f);
    EXPECT_FLOAT_EQ(m->boundsMax.y, 1.0f);
    // The winding turns with the mirror, so the front stays the front.
    EXPECT_EQ(m->indices[1], 2u);
    ASSERT_EQ(m->nodes.size(), 2u);
    EXPECT_EQ(m->nodes[0].name, "Root");
    EXPECT_EQ(m->nodes[1].parent, 0);
    // Node translations are mirrored as the vertices are, or a mesh would stand on the wrong side
    // of its parent.
    EXPECT_FLOAT_EQ(m->nodes[1].translation.x, -2.0f);
}

// One way to spoil the good triangle file: a single piece of its JSON is swapped for another, so
// the error can be laid to that change.
struct Broken {
    const char* what;
    const char* find;  // text of the good file's JSON to replace
    const char* replace;
    const char* message;  // what the error says after the file's name
};

class ModelReaderRefuses : public ::testing::TestWithParam<Broken> {};

TEST_P(ModelReaderRefuses, NamingTheFileAndThePart) {
    const Broken& b = GetParam();
    std::string json = testsupport::kTriangleJson;
    // Finds the first match only, so the text in a row must be long enough to pick out its place.
    // "count": 3 alone could mean the indices or the vertices, which is why the rows add the type.
    const auto at = json.find(b.find);
    // Stops a row whose text is no longer in the JSON; otherwise the undamaged file would be
    // parsed.
    ASSERT_NE(at, std::string::npos) << b.find;
    json.replace(at, std::strlen(b.find), b.replace);
    Result<Model> m =
        ModelReader::Parse(testsupport::Glb(json, testsupport::TriangleBin()), "bad.glb", ModelReader::Images::Decode);
    ASSERT_FALSE(m);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the error begins with the file's name.
    EXPECT_EQ(m.error().rfind("bad.glb: ", 0), 0u) << m.error();
    EXPECT_NE(m.error().find(b.message), std::string::npos) << m.error();
}

// Each row damages one thing. With the vertex count cut to 2 the valid indices are 0 and 1, so
// index 2 is reported as "vertex 2 of 2". The node loop puts in a new second node whose child is
// node 0, which already has node 1 as its child: 0, 1, 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ModelReaderRefuses,
    ::testing::Values(
        Broken{"indices past their buffer", "\"count\": 3, \"type\": \"SCALAR\"", "\"count\": 4, \"type\": \"SCALAR\"",
               "meshes[0].primitives[0]: indices: reaches past the end of its buffer"},
        Broken{"no such accessor", "\"indices\": 1", "\"indices\": 7", "accessor out of bounds"},
        Broken{"index past the vertices", "\"count\": 3, \"type\": \"VEC3\"", "\"count\": 2, \"type\": \"VEC3\"",
               "meshes[0].primitives[0]: indices: vertex 2 of 2"},
        Broken{"points drawn", "\"mode\": 4", "\"mode\": 0", "meshes[0].primitives[0]: only triangles are drawn"},
        Broken{"a node loop", "\"children\": [1]", "\"children\": [1], \"mesh\": 0}, {\"children\": [0]",
               "nodes: the hierarchy has a loop"},
        Broken{"a second file", "\"byteLength\": 44}", "\"byteLength\": 44, \"uri\": \"../../etc/passwd\"}",
               "not a readable binary glTF file"},
        Broken{"a missing material", "\"mode\": 4", "\"mode\": 4, \"material\": 3", "no material 3"},
        Broken{"no version", "\"version\": \"2.0\"", "\"generator\": \"x\"", "not a readable binary glTF file"}),
    testsupport::CaseName());

TEST(ModelReader, RefusesWhatIsNotAModel) {
    // Five bytes are fewer than the 12 of a binary glTF header, so there is not even a header to
    // read.
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    Result<Model> m = ModelReader::Parse(text, "notes.glb", ModelReader::Images::Skip);
    ASSERT_FALSE(m);
    EXPECT_EQ(m.error().rfind("notes.glb: not a readable binary glTF file", 0), 0u) << m.error();
    // A file that cannot be opened comes back as an error with its path, not as an exception.
    Result<Model> missing = ModelReader::Read("/nonexistent/bed.glb", ModelReader::Images::Skip);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("/nonexistent/bed.glb"), std::string::npos);
}

}  // namespace
}  // namespace engine
