#pragma once
// Where things are written in a JSON text that has already parsed: the line a value at a JSON path
// starts on (a field's: the line of its key), found by walking the text's structure. The parser keeps
// no positions, and messages about a level file's objects must name a line a person can go to.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class JsonLines {
public:
    struct Found {
        int line = 0;           // of the deepest part of the path that is written
        std::size_t depth = 0;  // how many of the path's segments that part covers
        std::string_view text;  // the value's characters when the whole path is written and is a string
    };

    // path: the segments below the root ("3", "components", "0", "walkSpeed"); firstLine: the number of
    // the text's first line.
    static Found Locate(std::string_view json, int firstLine, const std::vector<std::string_view>& path);

    // The line each element of the top-level list starts on.
    static std::vector<int> ElementLines(std::string_view json, int firstLine);
};

}  // namespace engine
