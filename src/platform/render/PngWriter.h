#pragma once
// Writes 8-bit RGBA images as PNG files, deflated through zlib.
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Result.h"

namespace engine {

class PngWriter {
public:
    // `rgba` holds height rows of width pixels, top row first. A failure names the file.
    static Result<> Write(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);
};

}  // namespace engine
