/*
 * Checks how the text of a level file becomes a FloorPlan, and how a scene object that names such
 * a file takes in its geometry and objects. The first tests parse text directly and look at
 * blocks, marks and objects; the next goes through SceneLoader and looks at the resulting JSON.
 * The fixture at the end loads scenes into a live engine, so world positions and references are
 * checked after parents are applied. Expected coordinates follow one rule: with two-metre cells,
 * column c and row r have their centre at x = 2c + 1, z = -(2r + 1).
 */
#include <gmock/gmock.h>

#include "platform/core/AssetsFolder.h"
#include "platform/core/ObjectResolver.h"
#include "platform/sceneio/FloorPlan.h"
#include "platform/sceneio/FloorPlanChooser.h"
#include "platform/sceneio/SceneLoader.h"
#include "tests/platform/core/EngineTestSupport.h"
#include "tests/platform/core/Probe.h"
#include "tests/platform/sceneio/FloorPlanTestSupport.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using testing::Parts;

// A text that does not parse is recorded as a failure and gives an empty plan, so the test runs
// on; sizes are therefore asserted before elements are indexed.
FloorPlan Read(std::string_view text) {
    return testing::ReadPlan(text);
}

TEST(FloorPlanTest, RoomsMergeIntoFewBoxesAndMarksStandOnTheirCells) {
    // The grid has walls around a room of four by two cells, with the door in the south wall at
    // column 3, row 3. 'F' stands twice on purpose, to test both numbering and the refusal of an
    // ambiguous mark.
    const FloorPlan plan = Read(R"(cell 2
height 3
light 0.5
legend
# wall #808080
. floor #404040
= low 1 #202020   // a bed
D door #606060 {"use": "Door", "transform": {"position": [0, 0, 0.5]}}
F floor {"name": "Fire"}
S like .
plan
######
#S..=#
#.F.F#
###D##
)");
    EXPECT_EQ(plan.rows, 4);
    EXPECT_EQ(plan.columns, 6);
    // The outer walls: two full rows and the side columns, merged into four boxes around the door.
    EXPECT_EQ(Parts(plan, "Wall").size(), 5u);
    // The room's floor runs across '.', 'S', 'F' and the bed's cell (same height and colour); the
    // door's cell sticks out of that rectangle and gets its own.
    ASSERT_EQ(Parts(plan, "Floor").size(), 2u);
    // Four columns by two rows of two-metre cells, 8 by 4 metres, and 0.2 thick.
    EXPECT_EQ(Parts(plan, "Floor")[0]->size, glm::vec3(8, 0.2f, 4));
    // The floor's #404040 is 64/255 per channel; the product comes to half of that, about 0.125.
    EXPECT_FLOAT_EQ(Parts(plan, "Floor")[0]->color.r, 0.25f * 64.0f / 255.0f * 2.0f);  // darkened by light 0.5
    ASSERT_EQ(Parts(plan, "Low").size(), 1u);
    // Column 4, row 1 gives x = 9 and z = -3; a block one metre high standing on the floor has its
    // centre at 0.5.
    EXPECT_EQ(Parts(plan, "Low")[0]->centre, glm::vec3(9, 0.5f, -3));
    ASSERT_EQ(Parts(plan, "Lintel").size(), 1u);
    EXPECT_FALSE(Parts(plan, "Ceiling").empty());
    // Ceiling blocks are there to be seen and take no part in collision.
    EXPECT_FALSE(Parts(plan, "Ceiling")[0]->solid);

    std::string why;
    // FindMark answers only for a character that stands once in the grid. Otherwise it returns
    // null and puts the reason in why.
    const FloorPlan::Mark* start = plan.FindMark('S', why);
    ASSERT_NE(start, nullptr) << why;
    EXPECT_EQ(start->position, glm::vec3(3, 0, -3));  // column 1, row 1: x east, z north
    EXPECT_EQ(plan.marks.at('=').position.y, 1.0f) << "a mark on a low block stands on top of it";
    EXPECT_EQ(plan.FindMark('F', why), nullptr);
    EXPECT_THAT(why, HasSubstr("occurs 2 times"));

    // Legend objects land on every cell of their character, numbered, with their offsets kept.
    ASSERT_EQ(plan.placed.size(), 3u);
    // Placed objects come in grid order, not legend order: 'D' is declared before 'F' but its row
    // lies further down, so the door is last. The first copy keeps the plain name and the second
    // gets a 2.
    EXPECT_EQ(plan.placed[0]["name"], "Fire");
    EXPECT_EQ(plan.placed[1]["name"], "Fire2");
    EXPECT_EQ(plan.placed[2]["name"], "Door");
    // The door's cell centre is (7, 0, -7), and the legend's own offset of 0.5 along z is added to
    // it.
    EXPECT_EQ(plan.placed[2]["transform"]["position"], nlohmann::json::array({7.0f, 0.0f, -6.5f}));
    EXPECT_EQ(plan.placed[2]["transform"]["rotation"], nlohmann::json::array({0.0f, 0.0f, 0.0f}))
        << "a door between walls east and west spans east-west";
}

TEST(FloorPlanTest, RampsTiltTowardsTheirRiseAndObjectsStandOnMarks) {
    // No cell size is given, so the default of 2 metres applies. The ramp covers three cells, 6
    // metres of run for 3 metres of rise, and meets the upper floor where 'E' stands.
    const FloorPlan plan = Read(R"(legend
. floor
^ ramp north 0 3
: floor 3 open
E like :
S like .
plan
.E.
.^.
.^.
.^.
1S.
objects
[
  {"name": "Start", "at": "S", "face": "E"},
  {"name": "Route", "at": "1"},
  {"name": "Group", "at": "S", "children": [{"name": "Far", "at": "E"}, {"name": "Near", "transform": {"position": [1, 0, 0]}}]},
  {"name": "Exit", "at": "E", "transform": {"position": [0, 1, 0]}}
]
)");
    const auto ramps = Parts(plan, "Ramp");
    ASSERT_EQ(ramps.size(), 1u);
    EXPECT_LT(ramps[0]->rotation.x, 0.0f) << "rising north tilts +z upwards";
    // The block is as long as the slope, not the run: the root of 6 squared plus 3 squared, about
    // 6.71.
    EXPECT_NEAR(ramps[0]->size.z, std::sqrt(36.0f + 9.0f), 1e-4);
    // A character that occurs several times keeps its first cell in reading order, here the
    // northmost. Its centre is 5 metres up a run of 6, and 5/6 of 3 is 2.5.
    EXPECT_NEAR(plan.marks.at('^').position.y, 2.5f, 1e-4) << "the northmost ramp cell is five sixths of the way up";
    EXPECT_EQ(plan.objects[0]["transform"]["position"], nlohmann::json::array({3.0f, 0.0f, -9.0f}));
    // 'E' lies straight north of 'S' in the same column, and north is +z, the direction of no
    // rotation.
    EXPECT_EQ(plan.objects[0]["transform"]["rotation"], nlohmann::json::array({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(plan.objects[1]["transform"]["position"], nlohmann::json::array({1.0f, 0.0f, -9.0f}))
        << "a digit is a mark on the first floor without a legend entry";
    // The mark is at (3, 3, -1) on the upper floor; the object's own position is added as an
    // offset, raising it to 4.
    EXPECT_EQ(plan.objects[3]["transform"]["position"], nlohmann::json::array({3.0f, 4.0f, -1.0f}));
    const auto& group = plan.objects[2]["children"];
    // From 'S' at (3, 0, -9) to 'E' at (3, 3, -1) is (0, 3, 8).
    EXPECT_EQ(group[0]["transform"]["position"], nlohmann::json::array({0.0f, 3.0f, 8.0f}))
        << "a child's mark is kept relative to its parent's";
    // A child without "at" keeps its position exactly as written, down to the whole numbers.
    EXPECT_EQ(group[1]["transform"]["position"], nlohmann::json::array({1, 0, 0}));
    // The placing key is used up by the reader and does not reach the scene loader.
    EXPECT_FALSE(plan.objects[0].contains("at"));
}

TEST(FloorPlanTest, AWrongFileNamesTheLineAndWhatWasExpected) {
    const std::string legend = "legend\n# wall\n. floor\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"cell two\nlegend\nplan\n#\n", "test.level:1: expected the cell size in metres"},
        {"colour 3\n", "test.level:1: unknown setting 'colour'"},
        {"air grey\n", "test.level:1: expected the air's colour (#rrggbb), found 'grey'"},
        {"wing attic\n",
         "test.level:1: unknown wing 'attic' (expected ward, nursery, morgue, boiler, convent, cloister)"},
        {"cell 2\n", "test.level:2: expected a 'legend' line"},
        {legend + "# floor\nplan\n#\n", "test.level:4: '#' is already in the legend (line 2)"},
        {legend + "x stairs\nplan\n#\n", "test.level:4: unknown kind 'stairs'"},
        {legend + "^ ramp up 0 1\nplan\n#\n", "test.level:4: expected the way the ramp rises"},
        {legend + "= low\nplan\n#\n", "test.level:4: expected the block's height after 'low'"},
        {legend + "k floor {\"name\": \n", "test.level:4: not valid JSON"},
        {legend + "k floor red\nplan\n#\n", "test.level:4: expected a colour (#rrggbb)"},
        {legend + "plan\n", "test.level:4: expected the grid's rows after 'plan'"},
        {legend + "plan\n###\n#.x\n", "test.level:6: column 3: 'x' is not in the legend"},
        {legend + "D door\nplan\n#D.\n", "test.level:6: column 2: a door needs walls on two opposite sides"},
        {legend + "plan\n#.#\nobjects\n[\n  {\"name\": \"A\",\n   \"at\": \"q\"}\n]\n",
         "test.level:8: object 'A': \"at\": 'q' is not in the plan"},
        {legend + "plan\n#.#\nobjects\n[\n  {\"name\": \"A\",\n   \"at\": }\n]\n",
         "test.level: not valid JSON: parse error at line 9, column 10"},
        {legend + "plan\n#.#\nobjects\n{\"name\": \"A\"}\n", "test.level:7: expected the objects as a JSON list"},
        {legend + "S like .\nplan\n#S.\nobjects\n[\n{\"name\": \"Spawn\", \"at\": \"S\", \"transform\": {\"position\": "
                  "[-1.5, 0, 0]}}\n]\n",
         "test.level:9: object 'Spawn': \"at\": the player would start inside the wall at (1, -1)"},
    };
    for (const Case& c : cases) {
        const Result<FloorPlan> plan = FloorPlan::Parse("test.level", c.text);
        // Has to stop the test here, since an accepted text has no error to read below.
        ASSERT_FALSE(plan) << c.text;
        // Only the start is compared, so a message may go on with further detail.
        EXPECT_THAT(plan.error(), StartsWith(c.message)) << c.text;
    }
}

TEST(FloorPlanTest, ASceneObjectNamingALevelFileGetsItsGeometryAndObjects) {
    const Result<SceneData> data = SceneLoader::ParseText(
        HH_TEST_FIXTURES, "T", "T.json", R"({"templates": {"Door": {"tag": "Door"}, "Pickup": {"tag": "Pickup"}},
      "objects": [{"name": "Store", "active": false, "floorPlan": "store-room.level",
                   "children": [{"name": "Lamp", "at": "*"}]}]})");
    ASSERT_TRUE(data) << data.error();
    // The example of docs/levels.md.
    const auto& store = data->objects[0];
    // The key is replaced by what it stands for, while the object's other fields, such as
    // "active", stay as written.
    EXPECT_FALSE(store.contains("floorPlan"));
    EXPECT_EQ(store["active"], false);
    const auto& children = store["children"];
    // The checks that follow rely on the order: the geometry first, then the door the legend
    // places, then the level's own objects starting with "Start".
    ASSERT_EQ(children.size(), 6u);
    EXPECT_EQ(children[0]["name"], "Geometry");
    const auto& wall = children[0]["children"][0];
    EXPECT_EQ(wall["components"][0]["type"], "Shape");
    EXPECT_EQ(wall["components"][0]["solid"], true);
    EXPECT_EQ(wall["components"][0]["material"], "plaster");
    EXPECT_EQ(children[1]["tag"], "Door") << "placed objects use the scene's templates";
    EXPECT_EQ(children[2]["name"], "Start");
    EXPECT_EQ(children[3]["transform"]["position"], nlohmann::json::array({11.0f, 1.2f, -11.0f})) << "on the shelf";
    EXPECT_EQ(children[4]["transform"]["position"], nlohmann::json::array({7.0f, 1.5f, -3.0f}));
    EXPECT_EQ(children[5]["transform"]["position"], nlohmann::json::array({7.0f, 0.0f, -9.0f}));

    // These mistakes lie in the scene's text, so they are reported by their path in the scene's
    // JSON and not by a line of the level file. That holds for the child 'Y' too, although its
    // mark is looked up in the plan.
    const std::pair<const char*, const char*> wrong[] = {
        {R"({"objects": [{"name": "X", "floorPlan": "../scenes/First.json"}]})",
         "T.json: /objects/0/floorPlan: expected a level file's name"},
        {R"({"objects": [{"name": "X", "floorPlan": "none.level"}]})", "T.json: /objects/0/floorPlan: level file"},
        {R"({"objects": [{"name": "X", "floorPlan": "store-room.level", "children": [{"name": "Y", "at": "Z"}]}]})",
         "T.json: /objects/0/children/0: object 'Y': \"at\": 'Z' is not in the plan"},
    };
    for (const auto& [text, message] : wrong) {
        const Result<SceneData> refused = SceneLoader::ParseText(HH_TEST_FIXTURES, "T", "T.json", text);
        EXPECT_FALSE(refused);
        EXPECT_THAT(refused.error(), StartsWith(message));
    }
}

// Compares by distance, because positions that pass through rotations and scales do not come back
// bit for bit.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, std::string_view what) {
    EXPECT_LT(glm::length(actual - expected), 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// The store room's marks: S (3, 0, -11), the key's shelf k (11, 1.1, -11) east of it, the landing E (7, 1.5, -3).
class FloorPlanPlacement : public engine::testing::EngineTest {
protected:
    FloorPlanPlacement() { engine.Get<AssetsFolder>().Set(HH_TEST_FIXTURES); }
    // Dereferences the result of Find without a check, so a test first asserts that the name
    // exists.
    Transform& Named(std::string_view name) { return GameObject::Find(engine, name)->transform(); }
    // Active or not.
    Transform* At(std::string_view path) {
        // Resolves a path such as "Levels/First" through the loaded scenes and gives null where it
        // leads nowhere, so a test can also check for absence.
        const Result<GameObject*> found = ObjectResolver::InLoadedScenes(engine, path);
        return found ? &(*found)->transform() : nullptr;
    }
};

TEST_F(FloorPlanPlacement, AChildOnAMarkStandsThereHoweverItsParentIsTurnedOrScaled) {
    Load(R"({"templates": {"Door": {}, "Pickup": {}},
      "objects": [{"name": "Store", "floorPlan": "store-room.level", "children": [
        {"name": "Turned", "at": "S", "face": "k", "children": [
          {"name": "OnShelf", "at": "k", "children": [{"name": "Above", "transform": {"position": [0, 1, 0]}}]},
          {"name": "Back", "at": "k", "face": "S"}]},
        {"name": "Tilted", "transform": {"position": [1, 2, 0], "rotation": [20, 30, 10], "scale": [2, 1, 0.5]},
         "children": [{"name": "Landing", "at": "E", "transform": {"position": [0, 0.5, 0]}}]}]}]})");
    for (const char* name : {"Turned", "OnShelf", "Above", "Back", "Landing"})
        ASSERT_NE(GameObject::Find(engine, name), nullptr) << name;
    // The shelf is 1.1 metres higher than 'S', yet the direction has no upward part: "face" turns
    // an object about the vertical only.
    ExpectNear(Named("Turned").forward(), {1, 0, 0}, "the parent faces east, along the shelf");
    // In the plan the shelf is 8 metres east of the parent. The parent is turned east, so the
    // stored local position must run along its forward axis to land on the same spot.
    ExpectNear(Named("OnShelf").position(), {11, 1.1f, -11}, "a child inside the turned parent");
    // Placed without "at", it takes its offset from its parent; the turn about the vertical leaves
    // up as up, so 1.1 becomes 2.1.
    ExpectNear(Named("Above").position(), {11, 2.1f, -11}, "its own child, placed as written");
    ExpectNear(Named("Back").position(), {11, 1.1f, -11}, "a child with a face of its own");
    ExpectNear(Named("Back").forward(), {-1, 0, 0}, "it faces back west in the plan");
    // The landing is at height 1.5 and the offset of 0.5 is added along the plan's axes, giving
    // 2.0. Measured along the tilted parent's axes it would end up elsewhere.
    ExpectNear(Named("Landing").position(), {7, 2.0f, -3}, "inside a tilted, scaled parent");

    // A scale of 0 on one axis cannot be undone, so no local position could put the child on its
    // mark, and the load is refused.
    const Result<> flat = engine.LoadSceneFromText("T", R"({"templates": {"Door": {}, "Pickup": {}},
      "objects": [{"name": "Store", "floorPlan": "store-room.level", "children": [
        {"name": "Flat", "transform": {"scale": [1, 0, 1]}, "children": [{"name": "Lost", "at": "E"}]}]}]})");
    ASSERT_FALSE(flat);
    EXPECT_THAT(flat.error(), HasSubstr("object 'Lost': \"at\": its parent is scaled to nothing"));
}

// One level of many is played at a time: the inactive plans not chosen stay empty objects, and what
// points into them (the level table's rows for other levels) reads as empty rather than failing.
TEST_F(FloorPlanPlacement, ALoadBuildsOnlyTheChosenInactivePlans) {
    // The chooser is asked by scene name, so the loads below must be called "T" for the choice to
    // apply.
    engine.Get<engine::FloorPlanChooser>().Set(
        [](std::string_view scene) { return scene == "T" ? FloorPlanChoice::Only({"Second"}) : FloorPlanChoice{}; });
    const std::string scene = R"({"templates": {"Door": {}, "Pickup": {}}, "objects": [
      {"name": "Levels", "children": [
        {"name": "First", "active": false, "floorPlan": "store-room.level", "children": [{"name": "Lamp", "at": "*"}]},
        {"name": "Second", "active": false, "floorPlan": "store-room.level"},
        {"name": "Shown", "floorPlan": "store-room.level"}]},
      {"name": "IntoUnbuilt", "components": [{"type": "Probe", "other": "Levels/First/Start"}]},
      {"name": "IntoChosen", "components": [{"type": "Probe", "other": "Levels/Second/Start"}]}]})";
    Load(scene, "T");
    // An unchosen plan leaves its object in place, so the object itself can still be found and
    // referred to.
    ASSERT_NE(At("Levels/First"), nullptr);
    EXPECT_TRUE(At("Levels/First")->children().empty()) << "neither its plan nor its own children";
    EXPECT_NE(At("Levels/Second/Start"), nullptr);
    EXPECT_NE(At("Levels/Shown/Start"), nullptr) << "an object that starts active always gets its plan";
    // The path leads into a plan that was not built, so the reference is left empty and the load
    // goes on without logging anything.
    EXPECT_FALSE(GameObject::Find(engine, "IntoUnbuilt")->GetComponent<testing::Probe>()->other);
    EXPECT_EQ(GameObject::Find(engine, "IntoChosen")->GetComponent<testing::Probe>()->other.Get(),
              &At("Levels/Second/Start")->gameObject());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    // A wrong path is still an error, inside a built plan or outside every plan.
    for (const char* wrong : {"Levels/Second/Nowhere", "Levels/Third/Start"}) {
        // Each round swaps the path that was excused above for one that is not: "Second" is built
        // and has no such object, and "Third" does not exist at all.
        std::string text = scene;
        text.replace(text.find("Levels/First/Start"), std::string("Levels/First/Start").size(), wrong);
        const Result<> refused = engine.LoadSceneFromText("T", text);
        ASSERT_FALSE(refused) << wrong;
        EXPECT_THAT(refused.error(), HasSubstr(std::string("no object '") + wrong + "'"));
    }
    // Removes the choice, after which the same scene builds the first plan as well, including the
    // child the scene adds to it.
    engine.Get<engine::FloorPlanChooser>().Set(nullptr);
    Load(scene, "T");
    EXPECT_NE(At("Levels/First/Lamp"), nullptr) << "unchosen, every plan is built";
}

}  // namespace
}  // namespace engine
