#pragma once
// Scene files: JSON under <assets>/scenes/<Name>.json, with templates for repeated objects.
// Parse (any thread) reads the file and expands templates; Build (frame thread) creates the
// objects and components, reads every field through the type registry and resolves
// references. Every failure is one message naming the file, the JSON path and what was expected;
// a failure inside a template's objects names the template's path and the object that used it, and
// one inside a level file's objects names the level file, the line and the field. An object whose
// floor plan was left unbuilt (FloorPlanChoice) keeps its "floorPlan" key and no children; a
// reference to a path under it reads as empty.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/sceneio/FloorPlanChoice.h"
#include "platform/sceneio/SceneOrigins.h"

namespace engine {

class Scene;

struct SceneData {
    std::string name;
    std::string file;
    std::filesystem::path assets;  // the folder it was read from: fields that name files look there
    nlohmann::json objects;        // templates already applied
    SceneOrigins origins;          // where each part of objects was written
};

class SceneLoader {
public:
    // `assets` is the engine's assets folder (AssetsFolder): scenes/<Name>.json, and levels/ for
    // the level files the templates use.
    static Result<SceneData> Parse(const std::filesystem::path& assets, std::string_view sceneName,
                                   const FloorPlanChoice& plans = {});
    static Result<SceneData> ParseText(const std::filesystem::path& assets, std::string_view sceneName,
                                       std::string fileLabel, std::string_view text, const FloorPlanChoice& plans = {});
    static Result<> Build(const SceneData& data, Scene& scene);
};

}  // namespace engine
