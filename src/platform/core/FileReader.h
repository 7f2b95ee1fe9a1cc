#pragma once
// The one way the game reads a file it did not write itself (scenes, settings, preferences, scripts).
// Only a regular file is read: a folder, a FIFO, a device or a socket is refused without blocking, and
// so is a file larger than the caller's limit for its kind, so neither a named pipe nor /dev/zero can
// hang or exhaust the game. Every error names the file and the cause:
//   "assets/ads/x.json: is a folder, not a file"
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Result.h"

namespace engine {

class FileReader {
public:
    // Size limits by kind of file: generous for what people write by hand, far below what would hurt.
    static constexpr std::size_t kSceneLimit = 16u << 20;
    static constexpr std::size_t kSettingsLimit = 1u << 20;
    static constexpr std::size_t kPreferencesLimit = 4u << 20;
    static constexpr std::size_t kScriptLimit = 4u << 20;
    static constexpr std::size_t kAudioLimit = 64u << 20;

    // The whole file; a missing file is an error like any other.
    static Result<std::string> Read(const std::filesystem::path& file, std::size_t maxBytes);

    // As Read, but a file that does not exist is no error: the result then holds no text.
    static Result<std::optional<std::string>> ReadIfPresent(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace engine
