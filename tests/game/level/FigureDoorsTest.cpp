// Figures and shut doors: a figure carrying NurseHandler opens the door on its round and walks
// through it both ways; one without it is stopped by the closed leaf until someone opens it.
#include <gtest/gtest.h>

#include "game/level/DoorsOpen.h"
#include "game/level/Pursuer.h"
#include "platform/physics/CharacterBody.h"
#include "tests/platform/physics/WorldTestSupport.h"

namespace engine::testing {
namespace {

// A wall across z = 0 with a doorway at x -1..1 holding a hinged door; the figure's round runs from
// the south room (z = -5) to the north room (z = 5). The player stands far off, out of sight.
std::string Ward(bool opensDoors) {
    const std::string doorRay = opensDoors ? R"({ "name": "DoorRay", "transform": { "position": [0, 1.2, 0] },
                                                  "components": [ { "type": "NurseHandler" } ] })"
                                           : "";
    return PlayerOnFloor(R"(,
    { "name": "WallWest", "transform": { "position": [-10.5, 1.5, 0] }, "components": [ { "type": "Shape", "size": [19, 3, 0.4] } ] },
    { "name": "WallEast", "transform": { "position": [10.5, 1.5, 0] }, "components": [ { "type": "Shape", "size": [19, 3, 0.4] } ] },
    { "name": "Door", "children": [ { "name": "Hinge", "tag": "Door", "transform": { "position": [-0.95, 0, 0] },
        "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1.9, 2.2, 3.0], "center": [0.95, 1.1, 0] },
                        { "type": "DoorsOpen", "OpenValue": [0, 100, 0], "NeedRotation": true, "duration": 1 },
                        { "type": "NavGate", "size": [1.9, 2.2, 0.6], "center": [0.95, 1.1, 0] } ],
        "children": [ { "name": "Leaf", "transform": { "position": [0.95, 1.1, 0] },
                        "components": [ { "type": "Shape", "size": [1.86, 2.16, 0.1], "moving": true } ] } ] } ] },
    { "name": "South", "transform": { "position": [0, 0, -5] } },
    { "name": "North", "transform": { "position": [0, 0, 5] } },
    { "name": "Nurse", "transform": { "position": [0, 0, -6] },
      "components": [ { "type": "NavAgent" }, { "type": "Pursuer", "patrolPoints": ["North", "South"], "walkSpeed": 1.2 } ],
      "children": [ )" + doorRay +
                         R"( ] })");
}

class FigureDoorsTest : public WorldTest {
protected:
    void Start(bool opensDoors) {
        Load(Ward(opensDoors));
        On<CharacterBody>("Player").Teleport({15, 0, -15});
        Frames(2);
    }
    float NurseZ() { return Object("Nurse").transform().position().z; }
    bool DoorShut() { return std::abs(Object("Hinge").transform().localEulerAngles().y) < 1.0f; }
    // The furthest north (or south) the figure gets within the next `seconds`.
    float Furthest(float seconds, float sign) {
        float furthest = -1e9f;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Frames(1);
            furthest = std::max(furthest, sign * NurseZ());
        }
        return sign * furthest;
    }
};

TEST_F(FigureDoorsTest, AFigureThatOpensDoorsWalksItsRoundThroughTheDoorBothWays) {
    Start(true);
    EXPECT_GT(Furthest(15.0f, 1.0f), 4.5f);
    EXPECT_FALSE(DoorShut());
    EXPECT_LT(Furthest(15.0f, -1.0f), -4.5f);
}

TEST_F(FigureDoorsTest, AFigureThatCannotOpenDoorsIsStoppedByTheClosedLeafUntilItOpens) {
    Start(false);
    EXPECT_LT(Furthest(15.0f, 1.0f), -0.3f);
    EXPECT_TRUE(DoorShut());
    On<DoorsOpen>("Hinge").DoorOpen();
    EXPECT_GT(Furthest(20.0f, 1.0f), 4.5f);
    EXPECT_LT(Furthest(15.0f, -1.0f), -4.5f);
}

}  // namespace
}  // namespace engine::testing
