#pragma once
// The one way a JSON file becomes a tree: every failure of the parser (bad syntax, a number too large
// for a double, nesting deeper than the game reads) is one error naming the file, never an exception.
// The depth limit keeps every later walk of the tree (copies, printing, the readers) off the stack's edge.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace engine {

class JsonDocument {
public:
    static constexpr int kMaxDepth = 128;

    // Secret: the file may hold keys, so errors give a byte position but never quote the text.
    enum class Echo { Text, Secret };

    // "file: not valid JSON: syntax error while parsing value - invalid literal; last read: 'x'"
    static Result<nlohmann::json> Parse(std::string_view text, std::string_view fileLabel, Echo echo = Echo::Text);
    // Reads the file through FileReader, so only a regular file of at most maxBytes is parsed.
    static Result<nlohmann::json> Load(const std::filesystem::path& file, std::size_t maxBytes, Echo echo = Echo::Text);
};

}  // namespace engine
