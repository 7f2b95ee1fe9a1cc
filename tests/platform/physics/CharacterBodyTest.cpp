// The player's body against the level's corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/CharacterBody.h"
#include "tests/platform/core/EngineTestSupport.h"
#include "tests/support/NamedObject.h"

namespace engine::testing {
namespace {

constexpr float kWalk = 1.6f;  // the controls' walking speed

class CharacterBodyTest : public EngineTest {};

// A doorway 2 m wide through a wall 2 m thick, as the floor plans build one: the body walks north
// through it, slanted towards the west jamb and aimed straight at the jamb's corner. Whichever way
// it rounds the corner, it keeps moving at a fair share of the walking pace, instead of stalling
// against the round capsule's contact with the edge.
TEST_F(CharacterBodyTest, PushedAtAJambsCornerItSlidesRoundIt) {
    const glm::vec3 corner(-1.0f, 0.0f, 1.0f);
    for (const float slant : {10.0f, 22.5f, 45.0f, 67.5f}) {
        SCOPED_TRACE(slant);
        Load(R"({ "objects": [
            { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [40, 0, 40] } ] },
            { "name": "WestJamb", "transform": { "position": [-2, 1.5, 2] },
              "components": [ { "type": "Shape", "kind": "box", "size": [2, 3, 2] } ] },
            { "name": "EastJamb", "transform": { "position": [2, 1.5, 2] },
              "components": [ { "type": "Shape", "kind": "box", "size": [2, 3, 2] } ] },
            { "name": "Player", "components": [ { "type": "CharacterBody" } ] } ] })");
        auto& body = *testsupport::NamedObject(engine, "Player").GetComponent<CharacterBody>();
        const float a = glm::radians(slant);
        const glm::vec3 push(-std::sin(a), 0.0f, std::cos(a));
        body.Teleport(corner - push * 1.2f);
        Frames(10);  // settled on the floor
        float slowest = kWalk;
        bool touched = false;
        for (int window = 0; window < 15; ++window) {  // 1.5 s in tenths
            const glm::vec3 from = body.transform().position();
            for (int frame = 0; frame < 6; ++frame) {
                body.SetMoveVelocity(push * kWalk);
                Frames(1);
            }
            const glm::vec3 to = body.transform().position();
            glm::vec2 offset(to.x - corner.x, to.z - corner.z);
            touched |= glm::length(offset) < 0.35f;
            if (touched) slowest = std::min(slowest, glm::length(to - from) / 0.1f);
        }
        EXPECT_TRUE(touched) << "the body never came to the corner";
        EXPECT_GE(slowest, 0.4f * kWalk);
    }
}

}  // namespace
}  // namespace engine::testing
