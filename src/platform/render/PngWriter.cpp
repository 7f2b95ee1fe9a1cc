/*
 * Builds the whole PNG in memory and writes it in one go: the pixels are filtered row by row,
 * deflated as one zlib stream, then wrapped in chunks behind the signature. The file is opened
 * only after compression succeeds, so a wrong size or a zlib failure leaves an existing file as it
 * was.
 */
#include "platform/render/PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

// Most significant byte first, as PNG requires: 800 (0x320) is appended as 00 00 03 20.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length, because the CRC covers the type and data but not the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Each row is stored as its difference from the pixel to its left ("sub"), which turns the
// smooth gradients of a dark scene into runs that deflate packs well.
std::vector<std::uint8_t> FilteredRows(int width, int height, std::span<const std::uint8_t> rgba) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (stride + 1));
    for (int y = 0; y < height; ++y) {
        // The filter type, 1 for "sub", leads every row, so a row two pixels wide takes 9 bytes.
        raw.push_back(1);
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * stride;
        // The first pixel has no left neighbour and is stored as it is. Differences wrap modulo
        // 256: 10 after 250 is stored as 16, and 250 + 16 wraps back to 10.
        for (std::size_t i = 0; i < stride; ++i)
            raw.push_back(static_cast<std::uint8_t>(row[i] - (i >= 4 ? row[i - 4] : 0)));
    }
    return raw;
}

}  // namespace

Result<> PngWriter::Write(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        return Failure{path + ": image size does not match its pixels"};
    }
    const std::vector<std::uint8_t> raw = FilteredRows(width, height, rgba);
    std::vector<std::uint8_t> deflated(compressBound(static_cast<uLong>(raw.size())));
    // Goes in as the buffer's capacity and comes back as the bytes used.
    uLongf deflatedSize = static_cast<uLongf>(deflated.size());
    if (compress2(deflated.data(), &deflatedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        return Failure{path + ": compressing the screenshot failed"};
    }
    deflated.resize(deflatedSize);
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", deflated);
    Chunk(png, "IEND", {});
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return Failure{path + ": cannot write the screenshot"};
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Closed even after a short write, so the handle is released; buffered bytes may fail only
    // here.
    if (std::fclose(f) != 0 || !ok) {
        return Failure{path + ": writing the screenshot failed"};
    }
    return {};
}

}  // namespace engine
