/*
 * Turns a list of navigation tiles into one checksummed block of bytes and back, and keeps such
 * blocks as files named by a hash of their key. Write goes through Encode and a rename, Read
 * through Decode, which compares the whole key, so two keys with the same hash cannot be given
 * each other's tiles. Failures are silent: Read gives an empty list and Write leaves without a
 * report.
 */
#include "platform/nav/NavTileStore.h"

#include <DetourNavMesh.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/core/FileReader.h"

namespace engine {
namespace {

// Encode and Decode must agree on the layout behind this mark; changing the mark makes files
// written before read as absent.
constexpr std::string_view kMagic = "HHNAVT01";
constexpr std::string_view kPrefix = "nav-";
constexpr std::string_view kSuffix = ".tiles";
constexpr std::string_view kTemporary = ".tmp";
constexpr std::size_t kHashDigits = 16;

// The result depends on every byte and on their order, and the multiplication wraps at 64 bits.
// File names and checksums both come from here, so a change to it orphans the files already
// stored.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = 1469598103934665603ull) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}
std::string_view Bytes(const void* data, std::size_t size) {
    return {static_cast<const char*>(data), size};
}

// Writes the value's raw memory in the machine's own byte order. Callers cast to a fixed-width
// type first, so the layout does not follow the size of int or size_t.
template <class T>
void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads forward through the file; every read is checked against what is left.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    template <class T>
    bool Get(T& value) {
        if (rest_.size() < sizeof value) return false;
        std::memcpy(&value, rest_.data(), sizeof value);
        rest_.remove_prefix(sizeof value);
        return true;
    }
    // The view points into the source bytes and lives no longer than they do; Decode copies tile
    // data out of it.
    bool Take(std::size_t size, std::string_view& out) {
        if (rest_.size() < size) return false;
        out = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return true;
    }
    bool done() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// What Detour reads first from a tile before it trusts any count in it.
bool LooksLikeATile(std::string_view data) {
    // A part with no floor is stored as a tile without data, so empty is valid here.
    if (data.empty()) return true;
    if (data.size() < sizeof(dtMeshHeader)) return false;
    // Copied out rather than cast, since the data may start at any offset in the file and the
    // header needs alignment.
    dtMeshHeader header;
    std::memcpy(&header, data.data(), sizeof header);
    return header.magic == DT_NAVMESH_MAGIC && header.version == DT_NAVMESH_VERSION && header.polyCount >= 0;
}

}  // namespace

std::string NavTileStore::FileName(const Key& key) {
    char hex[kHashDigits + 1];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(Fnv1a(Bytes(key.data(), key.size() * sizeof(float)))));
    return std::string(kPrefix).append(hex).append(kSuffix);
}

bool NavTileStore::IsStoreFile(std::string_view name) {
    if (name.ends_with(kTemporary)) name.remove_suffix(kTemporary.size());
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
    // A name that passed the test above is at least as long as prefix and suffix together, as the
    // two cannot overlap, so this subtraction does not wrap.
    const std::string_view hex = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    return hex.size() == kHashDigits && hex.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Layout: mark, key count, key floats, tile count, then polygon count, data size and data per
// tile, and the checksum last. A key of 3 floats with one empty tile takes 8 + 8 + 12 + 4 + 12 + 8
// = 52 bytes.
std::string NavTileStore::Encode(const Key& key, const std::vector<Tile>& tiles) {
    std::string out(kMagic);
    Put(out, static_cast<std::uint64_t>(key.size()));
    out.append(Bytes(key.data(), key.size() * sizeof(float)));
    Put(out, static_cast<std::uint32_t>(tiles.size()));
    for (const Tile& tile : tiles) {
        Put(out, static_cast<std::int32_t>(tile.polygons));
        Put(out, static_cast<std::uint64_t>(tile.data.size()));
        out.append(Bytes(tile.data.data(), tile.data.size()));
    }
    // The hash is taken before Put appends it, so it covers all that stands in front of it.
    Put(out, Fnv1a(out));
    return out;
}

bool NavTileStore::Decode(std::string_view bytes, const Key& key, std::vector<Tile>& out) {
    constexpr std::size_t kChecksum = sizeof(std::uint64_t);
    if (bytes.size() < kMagic.size() + kChecksum || !bytes.starts_with(kMagic)) return false;
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, bytes.data() + bytes.size() - kChecksum, kChecksum);
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksum);
    if (Fnv1a(body) != checksum) return false;
    Reader in(body.substr(kMagic.size()));
    std::uint64_t keySize = 0;
    std::string_view keyBytes;
    // The count is compared first, so the length taken comes from the caller's key and not from
    // the file.
    if (!in.Get(keySize) || keySize != key.size() || !in.Take(key.size() * sizeof(float), keyBytes) ||
        keyBytes != Bytes(key.data(), key.size() * sizeof(float)))
        return false;
    std::uint32_t count = 0;
    if (!in.Get(count)) return false;
    std::vector<Tile> tiles;
    // Nothing is reserved from the file's count: a count that is too large ends at the first tile
    // that is not there.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t polygons = 0;
        std::uint64_t size = 0;
        std::string_view data;
        if (!in.Get(polygons) || polygons < 0 || !in.Get(size) || !in.Take(size, data) || !LooksLikeATile(data))
            return false;
        tiles.push_back({{data.begin(), data.end()}, polygons});
    }
    // Bytes left over after the last tile also make the file invalid.
    if (!in.done()) return false;
    out = std::move(tiles);
    return true;
}

std::vector<NavTileStore::Tile> NavTileStore::Read(const Key& key) const {
    if (!keeps()) return {};
    const Result<std::optional<std::string>> text = FileReader::ReadIfPresent(folder_ / FileName(key), kFileLimit);
    std::vector<Tile> tiles;
    // On failure tiles stays empty, which callers see as nothing stored.
    if (text && *text) static_cast<void>(Decode(**text, key, tiles));
    return tiles;
}

void NavTileStore::Write(const Key& key, const std::vector<Tile>& tiles) const {
    if (!keeps()) return;
    const std::filesystem::path file = folder_ / FileName(key);
    std::filesystem::path temporary = file;
    temporary += kTemporary;
    {
        // The inner scope closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const std::string bytes = Encode(key, tiles);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) std::filesystem::remove(temporary, error);
}

}  // namespace engine
