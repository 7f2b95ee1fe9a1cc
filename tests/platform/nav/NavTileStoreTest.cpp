// Navigation tiles kept in the data folder: read back only for exactly the geometry they were built
// from and only whole; anything else is built again and the file written anew.
#include <DetourNavMesh.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTileStore.h"
#include "platform/nav/Navigation.h"
#include "tests/platform/physics/WorldTestSupport.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Takes two tiles through Encode and Decode, then tries Decode on files that each differ in one
// way, and last checks which file names count as the store's own.
TEST(NavTileStoreTest, OnlyAWholeFileOfExactlyTheKeyReadsBack) {
    const NavTileStore::Key key = {0.3f, 2.0f, 1.5f, 7.0f};
    std::vector<unsigned char> tile(sizeof(dtMeshHeader) + 40, 7);
    // All zero but for the magic and the version, which is enough of a header for Decode to accept
    // the tile.
    dtMeshHeader header{};
    header.magic = DT_NAVMESH_MAGIC;
    header.version = DT_NAVMESH_VERSION;
    std::memcpy(tile.data(), &header, sizeof header);
    // The second tile has no data. It must come back as an entry of its own, not be dropped, so
    // that the list keeps its length and order.
    const std::vector<NavTileStore::Tile> tiles = {{tile, 12}, {{}, 0}};
    const std::string bytes = NavTileStore::Encode(key, tiles);
    std::vector<NavTileStore::Tile> read;
    ASSERT_TRUE(NavTileStore::Decode(bytes, key, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].data, tile);
    EXPECT_EQ(read[0].polygons, 12);
    EXPECT_TRUE(read[1].data.empty()) << "a part with no floor";

    std::string flipped = bytes;
    // XOR with a bit that is set always changes the byte, whatever it held, so this copy is sure
    // to differ from the good one.
    flipped[bytes.size() / 2] ^= 0x10;
    std::vector<unsigned char> notATile = tile;
    // Spoils the first byte of the magic. The file around this tile is encoded properly, so only a
    // look at the tile's own header can refuse it.
    notATile[0] ^= 1;
    const std::pair<std::string, std::string> damaged[] = {
        {"truncated", bytes.substr(0, bytes.size() - 9)},
        {"a byte changed", flipped},
        {"a byte more", bytes + "x"},
        {"empty", ""},
        {"another level's", NavTileStore::Encode({0.3f, 2.0f, 1.5f, 7.5f}, tiles)},
        {"a tile Detour would refuse", NavTileStore::Encode(key, {{notATile, 12}})},
    };
    for (const auto& [what, file] : damaged) {
        // Starts with one element to show that a failed Decode leaves the caller's list as it was,
        // neither cleared nor partly filled.
        std::vector<NavTileStore::Tile> untouched(1);
        EXPECT_FALSE(NavTileStore::Decode(file, key, untouched)) << what;
        EXPECT_EQ(untouched.size(), 1u) << what;
    }
    EXPECT_TRUE(NavTileStore::IsStoreFile(NavTileStore::FileName(key)));
    // The temporary name counts as the store's too.
    EXPECT_TRUE(NavTileStore::IsStoreFile(NavTileStore::FileName(key) + ".tmp"));
    EXPECT_NE(NavTileStore::FileName(key), NavTileStore::FileName({0.3f, 2.0f, 1.5f, 7.5f}));
    // In turn: no digits, capital digits, something after the ending, fifteen digits for sixteen,
    // and another prefix.
    for (const char* name : {"nav-.tiles", "nav-0123456789ABCDEF.tiles", "nav-0123456789abcdef.tiles.old",
                             "nav-0123456789abcde.tiles", "x-0123456789abcdef.tiles"})
        EXPECT_FALSE(NavTileStore::IsStoreFile(name)) << name;
}

// A place larger than one tile, so its mesh is several tiles built on threads.
constexpr const char* kHall = R"({ "objects": [
    { "name": "Hall", "components": [ { "type": "Shape", "kind": "plane", "size": [90, 0, 70] } ] },
    { "name": "Screen", "transform": { "position": [0, 1.5, 0] }, "components": [ { "type": "Shape", "size": [60, 3, 0.4] } ] } ] })";

class NavTileFolderTest : public WorldTest {
protected:
    // The folder member is already set when this body runs. Clearing it first removes what an
    // earlier process with the same number may have left, so the first run really finds no tiles.
    NavTileFolderTest() {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~NavTileFolderTest() override { fs::remove_all(folder); }

    // The way across the hall in a run that starts with no tiles in memory.
    std::vector<glm::vec3> WayAcross(double& buildMs) {
        // Tiles are also kept in memory within the process. Unless they are dropped here, a second
        // call could take them from there and never read the file.
        NavMeshBuilder::ForgetBuiltTiles();
        Load(kHall);
        Frames(1);
        Navigation& nav = engine.Get<Navigation>();
        // Must come before FindPath, because the query is what has the mesh read or built.
        nav.SetTileFolder(folder);
        std::vector<glm::vec3> corners;
        // An EXPECT, since ASSERT cannot be used in a function that returns a value; after a
        // failure the caller gets whatever corners there are.
        EXPECT_TRUE(nav.FindPath({-40, 0, -30}, {40, 0, 30}, corners)) << nav.error();
        buildMs = nav.lastBuildMilliseconds();
        return corners;
    }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        return files;
    }

    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    fs::path folder = fs::temp_directory_path() / ("hh-navtiles-" + std::to_string(getpid()));
};

// Three runs over one folder: the first builds the tiles and writes them, the second reads them
// back, and the third meets a file cut in half.
TEST_F(NavTileFolderTest, ALevelsMeshIsBuiltOnceAndReadBackInLaterRuns) {
    double built = 0.0, read = 0.0;
    const std::vector<glm::vec3> first = WayAcross(built);
    ASSERT_EQ(Files().size(), 1u) << "one file for the hall, no temporary left";
    EXPECT_TRUE(NavTileStore::IsStoreFile(Files()[0].filename().string()));
    // Compared exactly, without a tolerance: the same tile bytes must give the same corners.
    EXPECT_EQ(WayAcross(read), first);
    EXPECT_LT(read, built) << "read back, not built";

    // A damaged file is built over, and the way is the same.
    const fs::path file = Files()[0];
    fs::resize_file(file, fs::file_size(file) / 2);
    EXPECT_EQ(WayAcross(read), first);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_GT(bytes.str().size(), fs::file_size(file) / 2 + 1) << "written whole again";
}

}  // namespace
}  // namespace engine::testing
