/*
 * Flies a camera along points taken from scene JSON and checks where it is and which way it faces
 * as game time passes. Scene builds the JSON around the path fields a test gives it, Play loads it
 * and switches the cut-scene on, and Seconds runs frames at 60 to the second. The remaining tests
 * cover pausing, restarting, an empty point, and fields that make the load fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/CameraPath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/platform/core/EngineTestSupport.h"
#include "tests/support/NamedObject.h"

namespace engine::testing {
namespace {

// A cut-scene switched off at load: its camera flies round a corner, 4 m and 4 m, in 2 s.
std::string Scene(const std::string& pathFields) {
    // 'Cut' loads inactive, so a path starts only when a test switches it on. 'Cam' has no
    // transform of its own here, which leaves it at the origin until the path moves it.
    return R"({ "objects": [ { "name": "Cut", "active": false, "children": [
        { "name": "Cam", "components": [ { "type": "Camera", "depth": 6 }, { "type": "CameraPath", )" +
           pathFields + R"( } ] },
        { "name": "P1", "transform": { "position": [0, 1.7, 0] } },
        { "name": "P2", "transform": { "position": [4, 1.7, 0] } },
        { "name": "P3", "transform": { "position": [4, 1.7, 4] } },
        { "name": "Door", "transform": { "position": [8, 3.7, 8] } } ] } ] })";
}
// Both legs are 4 m long, so the camera is due at P2 after 1 s of the 2 s.
constexpr const char* kCorner = R"("points": ["Cut/P1", "Cut/P2", "Cut/P3"], "duration": 2)";
constexpr const char* kCornerAtDoor =
    R"("points": ["Cut/P1", "Cut/P2", "Cut/P3"], "duration": 2, "lookAt": "Cut/Door")";

void ExpectNear(const glm::vec3& got, const glm::vec3& want, const std::string& what, float within = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, within) << what;
    EXPECT_NEAR(got.y, want.y, within) << what;
    EXPECT_NEAR(got.z, want.z, within) << what;
}

class CameraPathTest : public EngineTest {
protected:
    void Play(const std::string& fields) {
        // The scene has to be loaded before the two objects can be looked up, and switching 'Cut'
        // on comes last because that is what starts the path.
        Load(Scene(fields));
        cut = &testsupport::NamedObject(engine, "Cut");
        cam = &testsupport::NamedObject(engine, "Cut/Cam").transform();
        cut->SetActive(true);
    }
    glm::vec3 Where() const { return cam->position(); }
    // Seconds of a 60 Hz game.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    GameObject* cut = nullptr;
    Transform* cam = nullptr;
};

TEST_F(CameraPathTest, StartsAtTheFirstPointPassesTheMiddleOneHalfWayAndHoldsAtTheLast) {
    Play(kCorner);
    ExpectNear(Where(), {0, 1.7f, 0}, "on enabling");
    // Directions along the curve get a looser tolerance than positions do.
    ExpectNear(cam->forward(), {1, 0, 0}, "looking ahead along the way", 0.05f);
    // Half a second is 30 frames: 0.5 * 60 + 0.5 is 30.5, cut to 30. The added half guards against
    // a product that lands just under a whole number.
    Seconds(0.5f);
    const glm::vec3 quarter = Where();
    EXPECT_GT(quarter.x, 0.2f);
    // At an even pace, 8 m in 2 s is 4 m/s, which would put the camera 2 m along after half a
    // second.
    EXPECT_LT(quarter.x, 2.0f) << "eased: slower at the start than the even pace";
    Seconds(0.5f);
    ExpectNear(Where(), {4, 1.7f, 0}, "half-way in time, at the middle point (the legs are equal)");
    EXPECT_GT(cam->forward().x, 0.3f);
    EXPECT_GT(cam->forward().z, 0.3f) << "turning the corner";
    Seconds(1.0f);
    ExpectNear(Where(), {4, 1.7f, 4}, "at the end");
    Seconds(3.0f);
    ExpectNear(Where(), {4, 1.7f, 4}, "held after the end");
    ExpectNear(cam->forward(), {0, 0, 1}, "still facing the way it went", 0.05f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CameraPathTest, FacesItsTargetAllTheWay) {
    Play(kCornerAtDoor);
    // The checks fall at 0, 0.5, 1, 1.5 and 2 s, so both ends of the path are covered as well as
    // the corner.
    for (int step = 0; step < 5; ++step) {
        const glm::vec3 toDoor = glm::normalize(glm::vec3(8, 3.7f, 8) - Where());
        ExpectNear(cam->forward(), toDoor, "step " + std::to_string(step), 1e-3f);
        Seconds(0.5f);
    }
}

TEST_F(CameraPathTest, APauseHoldsItAndTheWayGoesOnAfter) {
    Play(kCorner);
    Seconds(1.0f);
    engine.time().timeScale = 0.0f;
    // Frames go on running here, but with a time scale of 0 they must not use up the path's
    // duration.
    Seconds(5.0f);
    ExpectNear(Where(), {4, 1.7f, 0}, "paused at the middle");
    engine.time().timeScale = 1.0f;
    Seconds(1.0f);
    ExpectNear(Where(), {4, 1.7f, 4}, "the rest of the way after the pause");
}

TEST_F(CameraPathTest, EnablingAgainStartsFromTheFirstPointWhereThePointsNowAre) {
    Play(kCorner);
    Seconds(1.5f);
    cut->SetActive(false);
    Seconds(1.0f);
    // P1 moves while the path is off, so the next run has to read the points afresh instead of
    // reusing positions from the first run.
    testsupport::NamedObject(engine, "Cut/P1").transform().SetPosition({-2, 1.7f, 0});
    cut->SetActive(true);
    ExpectNear(Where(), {-2, 1.7f, 0}, "back at the (moved) first point");
    Seconds(2.0f);
    ExpectNear(Where(), {4, 1.7f, 4}, "the whole way again in its duration");
}

TEST_F(CameraPathTest, AnEmptyPointIsTheObjectsErrorAndTheCameraStaysPut) {
    // A null entry passes the load, unlike the path to a missing object in the table below, and is
    // reported once the component is switched on.
    Play(R"("points": ["Cut/P1", null], "duration": 2)");
    Seconds(1.0f);
    // Once, although 60 frames have run since.
    EXPECT_EQ(log.Count("CameraPath on 'Cut/Cam': required field 'points' is not set"), 1);
    // P1 stands at height 1.7, so even a jump to the first point would show here.
    ExpectNear(Where(), {0, 0, 0}, "not moved");
}

TEST_F(CameraPathTest, AWrongFieldFailsTheLoadNamingIt) {
    // Each row spoils one thing in the path's fields. The number after the slash counts from 0, so
    // 'points/1' is the second entry.
    const struct {
        const char* fields;
        const char* says;
    } cases[] = {
        {R"("points": ["Cut/P1"], "duration": 2)", "points: expected at least two points"},
        {R"("points": "Cut/P1", "duration": 2)", "points: expected a list"},
        {R"("points": ["Cut/P1", 3], "duration": 2)", "points/1: expected an object path"},
        {R"("points": ["Cut/P1", "Cut/P9"], "duration": 2)", "points/1"},
        {R"("points": ["Cut/P1", "Cut/P2"], "duration": 0)", "duration: expected a duration above 0"},
        {R"("points": ["Cut/P1", "Cut/P2"], "duration": 2, "lookAt": 5)", "lookAt: expected an object path"},
        {R"("points": ["Cut/P1", "Cut/P2"], "speed": 2)", "speed"},
    };
    for (const auto& c : cases) {
        const Result<> loaded = engine.LoadSceneFromText("Bad", Scene(c.fields));
        // Stops the test if the load succeeds, since the next line reads the error.
        ASSERT_FALSE(loaded) << c.fields;
        EXPECT_NE(loaded.error().find(c.says), std::string::npos) << loaded.error();
    }
}

}  // namespace
}  // namespace engine::testing
