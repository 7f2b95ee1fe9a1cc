// Paths over the navigation mesh of the level geometry that is active now.
#include <gtest/gtest.h>

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/Navigation.h"
#include "tests/platform/physics/WorldTestSupport.h"

namespace engine::testing {
namespace {

// Two rooms: a wall along z = 0 with a 1.2 m doorway at x 2.4..3.6, and a closed box room.
constexpr const char* kRooms = R"({ "objects": [
    { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [20, 0, 20] } ] },
    { "name": "WallWest", "transform": { "position": [-3.8, 1.5, 0] },
      "components": [ { "type": "Shape", "size": [12.4, 3, 0.2] } ] },
    { "name": "WallEast", "transform": { "position": [6.8, 1.5, 0] },
      "components": [ { "type": "Shape", "size": [6.4, 3, 0.2] } ] },
    { "name": "Cell", "transform": { "position": [-6, 0, 6] }, "children": [
        { "name": "CellN", "transform": { "position": [0, 1.5, 1.5] }, "components": [ { "type": "Shape", "size": [3, 3, 0.2] } ] },
        { "name": "CellS", "transform": { "position": [0, 1.5, -1.5] }, "components": [ { "type": "Shape", "size": [3, 3, 0.2] } ] },
        { "name": "CellE", "transform": { "position": [1.5, 1.5, 0] }, "components": [ { "type": "Shape", "size": [0.2, 3, 3] } ] },
        { "name": "CellW", "transform": { "position": [-1.5, 1.5, 0] }, "components": [ { "type": "Shape", "size": [0.2, 3, 3] } ] } ] } ] })";

class NavigationTest : public WorldTest {
protected:
    NavigationTest() {
        Load(kRooms);
        Frames(1);
    }
    Navigation& nav = engine.Get<Navigation>();
    std::vector<glm::vec3> corners;
};

TEST_F(NavigationTest, TheWayGoesThroughTheDoorway) {
    ASSERT_TRUE(nav.FindPath({-2, 0, -4}, {-2, 0, 4}, corners)) << nav.error();
    bool throughDoorway = false;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const glm::vec3 a = corners[i - 1], b = corners[i];
        if ((a.z < 0) == (b.z < 0)) continue;
        const float x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);  // where the way crosses the wall
        throughDoorway = x > 2.4f + 0.25f && x < 3.6f - 0.25f;
    }
    EXPECT_TRUE(throughDoorway);
    EXPECT_NEAR(corners.front().x, -2.0f, 0.05f);
    EXPECT_NEAR(corners.back().z, 4.0f, 0.05f);
}

TEST_F(NavigationTest, NoWayIntoAClosedRoomOrOffTheMesh) {
    EXPECT_FALSE(nav.FindPath({-2, 0, 4}, {-6, 0, 6}, corners));
    EXPECT_FALSE(nav.FindPath({-2, 0, 4}, {30, 0, 30}, corners));
}

// The mesh is the level that is active now: opening the cell's wall opens a way.
TEST_F(NavigationTest, GeometryThatGoesAwayIsLeftOutOfTheNextQuery) {
    ASSERT_FALSE(nav.FindPath({-2, 0, 4}, {-6, 0, 6}, corners));
    Object("CellE").SetActive(false);
    EXPECT_TRUE(nav.FindPath({-2, 0, 4}, {-6, 0, 6}, corners)) << nav.error();
}

// A yard far off is meshed on its own: ways within each place, none between them.
constexpr const char* kWardAndYard = R"({ "objects": [
    { "name": "Ward", "components": [ { "type": "Shape", "kind": "plane", "size": [10, 0, 10] } ] },
    { "name": "Yard", "transform": { "position": [200, 0, -40] },
      "components": [ { "type": "Shape", "kind": "plane", "size": [12, 0, 12] } ] },
    { "name": "Shed", "transform": { "position": [200, 1.5, -40] }, "components": [ { "type": "Shape", "size": [2, 3, 2] } ] } ] })";
using NavigationIslandsTest = WorldTest;

TEST_F(NavigationIslandsTest, PlacesFarApartAreEachWalkableButNotJoined) {
    Load(kWardAndYard);
    Frames(1);
    Navigation& nav = engine.Get<Navigation>();
    std::vector<glm::vec3> corners;
    EXPECT_TRUE(nav.FindPath({-3, 0, -3}, {3, 0, 3}, corners)) << nav.error();
    ASSERT_TRUE(nav.FindPath({196, 0, -40}, {204, 0, -40}, corners)) << nav.error();
    EXPECT_GT(corners.size(), 2u);  // round the shed
    EXPECT_FALSE(nav.FindPath({0, 0, 0}, {196, 0, -40}, corners));
}

// A place larger than one tile is built in tiles side by side; a way crosses their seams.
TEST_F(NavigationIslandsTest, AWayCrossesTheTilesOfALargePlace) {
    Load(R"({ "objects": [
        { "name": "Hall", "components": [ { "type": "Shape", "kind": "plane", "size": [90, 0, 70] } ] },
        { "name": "Screen", "transform": { "position": [0, 1.5, 0] }, "components": [ { "type": "Shape", "size": [60, 3, 0.4] } ] } ] })");
    Frames(1);
    Navigation& nav = engine.Get<Navigation>();
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(nav.FindPath({-40, 0, -30}, {40, 0, 30}, corners)) << nav.error();
    EXPECT_GT(corners.size(), 2u);  // round the screen's end
    EXPECT_NEAR(corners.back().x, 40.0f, 0.05f);
    EXPECT_NEAR(corners.back().z, 30.0f, 0.05f);
}

// Loaded again, a place takes the tile built the first time, whichever order the places are needed in.
TEST_F(NavigationIslandsTest, APlaceLoadedAgainTakesItsTileInAnyOrder) {
    NavMeshBuilder::ForgetBuiltTiles();
    std::vector<glm::vec3> roundTheShed, corners;
    Load(kWardAndYard);
    Frames(1);
    ASSERT_TRUE(engine.Get<Navigation>().FindPath({196, 0, -40}, {204, 0, -40}, roundTheShed));  // the yard's tile only
    Load(kWardAndYard);
    Frames(1);
    Navigation& nav = engine.Get<Navigation>();
    EXPECT_TRUE(nav.FindPath({-3, 0, -3}, {3, 0, 3}, corners)) << nav.error();  // the ward's, built first now
    const double wardMs = nav.lastBuildMilliseconds();
    ASSERT_TRUE(nav.FindPath({196, 0, -40}, {204, 0, -40}, corners)) << nav.error();
    EXPECT_EQ(corners, roundTheShed);
    EXPECT_LT(nav.lastBuildMilliseconds() - wardMs, 0.5);  // copied, not built
}

// A place's mesh stands on the world's lattice: a box far off and lower down, which moves the lowest
// corner of everything by a fraction of a cell, leaves the ways across the place as they were, whether
// the place is one tile or, larger, several.
TEST_F(NavigationIslandsTest, APlaceMeshesTheSameWhateverStandsFarOff) {
    struct Case {
        const char* place;
        glm::vec3 from, to;
    };
    const Case cases[] = {
        {R"({ "name": "Yard", "transform": { "position": [200, 0, -40] },
              "components": [ { "type": "Shape", "kind": "plane", "size": [12, 0, 12] } ] },
            { "name": "Shed", "transform": { "position": [200, 1.5, -40] }, "components": [ { "type": "Shape", "size": [2, 3, 2] } ] })",
         {196, 0, -40},
         {204, 0, -40}},
        {R"({ "name": "Hall", "components": [ { "type": "Shape", "kind": "plane", "size": [90, 0, 70] } ] },
            { "name": "Screen", "transform": { "position": [0, 1.5, 0] }, "components": [ { "type": "Shape", "size": [60, 3, 0.4] } ] })",
         {-40, 0, -30},
         {40, 0, 30}},
    };
    const std::string farBox = R"(, { "name": "FarBox", "transform": { "position": [-301.07, -3.33, -297.04] },
        "components": [ { "type": "Shape", "size": [1.3, 1.1, 0.7] } ] })";
    for (const Case& c : cases) {
        std::vector<glm::vec3> alone, withFarBox;
        for (auto [extra, corners] : {std::pair{"", &alone}, std::pair{farBox.c_str(), &withFarBox}}) {
            NavMeshBuilder::ForgetBuiltTiles();
            Load(std::string(R"({ "objects": [ )") + c.place + extra + " ] }");
            Frames(1);
            ASSERT_TRUE(engine.Get<Navigation>().FindPath(c.from, c.to, *corners)) << engine.Get<Navigation>().error();
        }
        ASSERT_EQ(withFarBox.size(), alone.size()) << c.place;
        for (std::size_t i = 0; i < alone.size(); ++i)  // the same cells; the tiles' origins round apart
            EXPECT_LT(glm::length(withFarBox[i] - alone[i]), 1e-3f) << c.place << " corner " << i;
    }
}

// A doorway whose jamb lies on a line of the mesh's grid (x = 2.1 on the world's lattice of 0.15 m cells):
// a way that turns round the jamb keeps more than a body's radius from it, or the body grazes the
// jamb and stops there.
using NavigationJambTest = WorldTest;

TEST_F(NavigationJambTest, TheWayRoundAJambOnTheGridKeepsClearOfIt) {
    Load(R"({ "objects": [
        { "name": "Floor", "components": [ { "type": "Shape", "kind": "plane", "size": [20, 0, 20] } ] },
        { "name": "WallWest", "transform": { "position": [-4.75, 1.5, 0] },
          "components": [ { "type": "Shape", "size": [10.5, 3, 0.2] } ] },
        { "name": "WallEast", "transform": { "position": [6.05, 1.5, 0] },
          "components": [ { "type": "Shape", "size": [7.9, 3, 0.2] } ] } ] })");
    Frames(1);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(engine.Get<Navigation>().FindPath({4, 0, -3}, {4, 0, 3}, corners)) << engine.Get<Navigation>().error();
    const float bodyRadius = 0.3f, jamb = 2.1f;
    for (const glm::vec3& c : corners) {
        if (std::abs(c.z) >= 0.5f) continue;
        EXPECT_LT(c.x, jamb - bodyRadius - 0.05f) << "corner at " << c.x << ", " << c.z;
    }
}

}  // namespace
}  // namespace engine::testing
