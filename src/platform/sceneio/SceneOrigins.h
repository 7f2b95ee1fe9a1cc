#pragma once
// Where each part of an expanded scene was written. Template expansion copies a template's objects into
// every place that uses it, and a level file adds its objects to the object that names it; an error
// found later in such a part must name what a person edits — the template, or the level file's line —
// not a path that exists only in the expanded scene.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sceneio/LevelSource.h"

namespace engine {

class SceneOrigins {
public:
    // A level file the scene's objects come from; a source inside it is LevelPath(level, path).
    std::size_t AddLevel(LevelSource level);
    static std::string LevelPath(std::size_t level, std::string_view path);

    // The part at `expanded` (and everything below it that has no record of its own) came from `source`;
    // useSite is the object that used the template, empty for an object written where it stands.
    void Record(std::string expanded, std::string source, std::string useSite);

    // The whole message for a failure at `source`: "<file>: <source path>: <what>", or
    // "<level file>:<line>: <field>: <what>" for a part of a level file.
    std::string At(const std::string& file, std::string_view source, std::string_view what) const;
    // The same for a part of the expanded scene, with " (in the template used at <use site>)" for a
    // template's part.
    std::string Describe(const std::string& file, const std::string& expanded, std::string_view what) const;

private:
    struct Origin {
        std::string source;
        std::string useSite;
    };
    // The level a source lies in and the path inside it; nullptr for the scene file's own parts.
    const LevelSource* LevelOf(std::string_view source, std::string_view& path) const;

    std::unordered_map<std::string, Origin> origins_;
    std::vector<LevelSource> levels_;
};

}  // namespace engine
