#pragma once
// Where each part of an expanded scene was written in its file. Template expansion copies a template's
// objects into every place that uses it; an error found later in such a copy must name the template a
// person edits, not a path that exists only in the expanded scene.
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class SceneOrigins {
public:
    // The part at `expanded` (and everything below it that has no record of its own) came from `source`;
    // useSite is the object that used the template, empty for an object written where it stands.
    void Record(std::string expanded, std::string source, std::string useSite);

    // "<source path>: <what>", with " (in the template used at <use site>)" for a template's part.
    std::string Describe(const std::string& expanded, std::string_view what) const;

private:
    struct Origin {
        std::string source;
        std::string useSite;
    };
    std::unordered_map<std::string, Origin> origins_;
};

}  // namespace engine
