#pragma once
// Turns a scene object that names a level file ("floorPlan": "hospital/01-ward.level", under
// <assets>/levels) into that object with the level built in as children: one "Geometry" object
// holding the plan's boxes (a `Shape` each,
// solid where the player collides), the legend's placed objects, the file's own
// objects, then the object's own children. Children may stand on the plan's marks ("at": "S").
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class ReadContext;
class FloorPlan;
class SceneOrigins;

class FloorPlanScene {
public:
    static constexpr const char* kKey = "floorPlan";

    struct Expanded {
        nlohmann::json object;
        // Where the children the level added (the first ones) are written: sources inside the level
        // file, which is added to origins.
        std::vector<std::string> sources;
    };

    // Reads the named file; a broken one fails with "<level file>:<line>: …".
    static Expanded Expand(const nlohmann::json& object, const std::filesystem::path& levelsDir, ReadContext& ctx,
                           SceneOrigins& origins);

    // The scene objects the plan's geometry becomes.
    static nlohmann::json Geometry(const FloorPlan& plan);
};

}  // namespace engine
