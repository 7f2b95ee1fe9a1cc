// A navigation tile file from the data folder, as anything may have left it: it reads back whole for
// its key or not at all, never by a crash or a read past its end, and what reads back writes out to
// the same bytes.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "platform/nav/NavTileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The key of the seed files (corpus/NavTileStore).
    const engine::NavTileStore::Key key = {0.3f, 2.0f, 1.5f, 7.0f};
    const std::string_view bytes = fuzz::Text(data, size);
    std::vector<engine::NavTileStore::Tile> tiles;
    if (!engine::NavTileStore::Decode(bytes, key, tiles)) return 0;
    fuzz::Check(engine::NavTileStore::Encode(key, tiles) == bytes, "a file that reads writes back the same");
    return 0;
}
