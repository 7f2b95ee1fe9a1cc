#pragma once
// Walks a level's floor plans cell by cell as the player's body would (a 0.3 m step, 1.8 m of
// headroom, falling onto whatever lies below) and reports the two ways a level can lose a player
// for good: a walkable edge that drops into nothing, and a place the body can reach but never
// leave for the exit. Plans that share their north-west corner (the convent and its cloister)
// are walked together. A locked door's cell is a wall: its leaf never opens.
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/sceneio/FloorPlan.h"

namespace testsupport {

class WalkScan {
public:
    struct Fault {
        int row = 0, column = 0;  // of the cell, counted from 0 as the plan's docs do
        std::string what;
    };

    // The plans are walked as one; the first holds the level's "Spawn" and "Exit".
    explicit WalkScan(const std::vector<const engine::FloorPlan*>& plans);

    std::vector<Fault> Faults() const;

    static constexpr float kStep = 0.3f;
    static constexpr float kHeadroom = 1.75f;

private:
    struct Box {
        glm::mat3 toLocal{1.0f};
        glm::vec3 centre{0.0f};
        glm::vec3 half{0.0f};
    };
    struct Span {
        float bottom, top;
    };
    struct Node {
        int row, column;
        float height;
    };
    struct Move {
        int to = -1;           // the node the body lands on, or -1 when it falls into nothing
        bool blocked = false;  // a wall or a block too tall to step onto
    };

    std::vector<Span> SpansAt(float x, float z) const;
    std::vector<float> SurfacesAt(float x, float z) const;
    int NodeAt(int row, int column, float height) const;
    Move Step(const Node& from, int dRow, int dColumn) const;
    int NodeOf(const nlohmann::json& object) const;

    float cell_ = 2.0f;
    int rows_ = 0, columns_ = 0;
    std::vector<Box> boxes_;
    std::vector<Node> nodes_;
    std::vector<std::vector<int>> nodesOfCell_;
    int spawn_ = -1, exit_ = -1;
};

}  // namespace testsupport
