#pragma once
// Navigation tiles kept on disk, so a level's mesh is built once on a device and read back on every
// later first load of it: one file per island of level geometry, "nav-<key hash>.tiles" in a folder
// (the data folder), holding the island's whole build key (settings, grid and every triangle) and its
// tiles. The key is the content itself: any change to the level's boxes or to the build settings is
// another key, so a file is never stale, only unused. A file that does not hold exactly this key, or is
// damaged (its checksum, sizes or tile headers wrong), reads as absent and is built and written anew.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NavTileStore {
public:
    struct Tile {
        std::vector<unsigned char> data;  // Detour's tile data; empty for a part with no floor
        int polygons = 0;
    };
    // What the tiles depend on, every number of it: settings, grid, triangles, then each part's square.
    using Key = std::vector<float>;

    static constexpr std::size_t kFileLimit = 64u << 20;

    NavTileStore() = default;  // keeps nothing
    explicit NavTileStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
    bool keeps() const { return !folder_.empty(); }

    // The tiles stored for exactly this key, or none.
    std::vector<Tile> Read(const Key& key) const;
    // Written to a temporary file and renamed over, so a reader never sees half a file; a folder that
    // cannot be written to only means the mesh is built again next time.
    void Write(const Key& key, const std::vector<Tile>& tiles) const;

    // The file's bytes and back; Decode is false (out untouched) for anything but a whole, undamaged
    // file of this key.
    static std::string Encode(const Key& key, const std::vector<Tile>& tiles);
    static bool Decode(std::string_view bytes, const Key& key, std::vector<Tile>& out);
    static std::string FileName(const Key& key);
    // Whether a data folder's file is one of these (or its temporary), by exact shape.
    static bool IsStoreFile(std::string_view fileName);

private:
    std::filesystem::path folder_;
};

}  // namespace engine
