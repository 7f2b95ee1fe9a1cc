#pragma once
// Applies a scene's templates: an object with "use" is built from the named template (the object's keys
// win; a component of a type the template has merges field by field; children add up). Expansion works
// in place and copies each template once per use, so its cost follows the size of what it produces, and
// that is capped: a scene may expand to at most kMaxObjects objects, nested at most kMaxObjectDepth deep.
// Every part it produces is recorded in SceneOrigins; errors name the file and the path a person edits.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sceneio/FloorPlanChoice.h"
#include "platform/sceneio/SceneOrigins.h"

namespace engine {

class TemplateExpander {
public:
    static constexpr std::size_t kMaxObjects = 50000;
    static constexpr int kMaxObjectDepth = 48;
    static constexpr int kMaxTemplateDepth = 8;
    // Roughly the bytes of template text copied into the scene.
    static constexpr std::size_t kMaxCopiedSize = 64u << 20;

    // levelsDir: where objects naming a floor plan find its level file; choice: which plans to build.
    TemplateExpander(const nlohmann::json& templates, std::string file, std::filesystem::path levelsDir,
                     SceneOrigins& origins, const FloorPlanChoice& choice = {})
        : templates_(templates),
          file_(std::move(file)),
          levelsDir_(std::move(levelsDir)),
          origins_(origins),
          choice_(choice) {}

    // objects: the scene's "objects" list, at the file's path "/objects". Throws LoadError.
    void ExpandObjects(nlohmann::json& objects);

private:
    using Sources = std::vector<std::string>;
    struct Place {
        std::string expanded;  // path in the expanded scene
        std::string source;    // path in the file
        std::string useSite;   // the object whose "use" led here, empty outside templates
    };

    void Expand(nlohmann::json& node, const Place& at, int templateDepth, int objectDepth);
    nlohmann::json CopyOfTemplate(const nlohmann::json& use, const Place& at, int templateDepth);
    void MergeInto(nlohmann::json& base, nlohmann::json& over, const Place& at, const Sources& generated,
                   int templateDepth, int objectDepth);
    // Expands list elements from `from` on: first the objects that came from owner's floor plan (written
    // at `generated`), then those the file wrote at owner's `key`/0, /1, ….
    void ExpandChildren(nlohmann::json& list, std::size_t from, const Place& owner, std::string_view key,
                        const Sources& generated, int templateDepth, int objectDepth);
    // Builds the object's floor plan in as its first children; returns where they are written.
    Sources ApplyFloorPlan(nlohmann::json& node, const Place& at);
    bool Chosen(const nlohmann::json& node) const;
    std::size_t SizeOf(const std::string& name, const nlohmann::json& definition);
    [[noreturn]] void Fail(const std::string& source, std::string_view what) const;

    const nlohmann::json& templates_;
    std::string file_;
    std::filesystem::path levelsDir_;
    SceneOrigins& origins_;
    const FloorPlanChoice& choice_;
    std::unordered_map<std::string, std::size_t> templateSizes_;
    std::size_t objects_ = 0;
    std::size_t copied_ = 0;
};

}  // namespace engine
