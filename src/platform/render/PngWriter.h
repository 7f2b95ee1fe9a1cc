#pragma once
// Writes 8-bit RGBA images as PNG files, deflated through zlib.
#include <cstdint>
#include <span>
#include <string>

namespace engine {

class PngWriter {
public:
    // `rgba` holds height rows of width pixels, top row first. False with `error` on failure.
    static bool Write(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba,
                      std::string& error);
};

}  // namespace engine
