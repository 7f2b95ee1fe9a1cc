#pragma once
// A level's static geometry written as a text floor plan: a few settings, a legend that says what
// each character of the grid is (wall, floor, low block, ramp, door, lamp, void) and optionally an
// object to place on every such cell, the grid itself, and the level's other scene objects as JSON.
// Reading it gives the intermediate form below: merged boxes, placed objects and named marks.
// Every failure is one message "<file>:<line>: <what was expected>". docs/levels.md has the format.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Result.h"

namespace engine {

class FloorPlan {
public:
    // One box of static geometry, already merged over neighbouring cells of the same kind.
    struct Block {
        std::string part;        // "Wall", "Floor", "Ceiling", "Low", "Ramp", "Lintel", "Lamp", and the finish's
        glm::vec3 centre{0.0f};  // in the plan's own space: x east, y up, z north
        glm::vec3 size{0.0f};
        glm::vec3 rotation{0.0f};  // Euler degrees (ramps are tilted)
        Color color;
        Color emission{0.0f, 0.0f, 0.0f, 1.0f};
        std::string material;       // the legend's material name, for the renderer ("" when none)
        bool solid = true;          // the player collides with it
        const char* shape = "box";  // or "cylinder" (a pipe along a wall)
    };

    // A point on the grid the objects can be placed at: a cell's centre, on its walking surface.
    struct Mark {
        glm::vec3 position{0.0f};
        int line = 0;  // where the character stands, for messages
        int column = 0;
        int count = 0;  // how often the character occurs; only unique characters are marks
    };

    float cell = 2.0f;         // metres per grid square
    float height = 3.0f;       // wall height and ceiling level
    float light = 1.0f;        // 0..1, darkens every colour
    std::optional<Color> air;  // the near-black the distance falls off into, tinted by the wing
    int rows = 0, columns = 0;

    std::vector<Block> blocks;
    std::vector<nlohmann::json> placed;                // legend objects, positioned on their cells
    std::vector<int> placedLines;                      // the legend line each of them comes from
    nlohmann::json objects = nlohmann::json::array();  // the objects section, as written
    std::size_t objectsOffset = 0;                     // where the objects section's JSON starts in the text
    int objectsLine = 0;                               // and on which line
    std::map<char, Mark> marks;                        // every character of the grid

    // Reads the text of one level file; a failure says "<file>:<line>: …".
    static Result<FloorPlan> Parse(std::string_view file, std::string_view text);

    // The position of the character c if it occurs exactly once in the grid; else why not.
    const Mark* FindMark(char c, std::string& whyNot) const;

    // Resolves an object's "at" (stand on that mark; its own position is an offset in the plan's axes)
    // and "face" (turn about the vertical towards that mark), then drops both keys; the same for its
    // children, each landing on its mark however its parents are placed, turned and scaled as written
    // (a template's own transform is not known here). An object put on a mark inside a wall is refused:
    // whoever stands there falls through the level.
    bool Place(nlohmann::json& object, std::string& whyNot) const;

private:
    // Where an object's parent stands in the plan's space.
    struct Parent {
        glm::mat4 toPlan{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    bool PlaceUnder(nlohmann::json& object, const Parent& parent, std::string& whyNot) const;
    const Block* WallAround(const glm::vec3& p) const;
};

}  // namespace engine
