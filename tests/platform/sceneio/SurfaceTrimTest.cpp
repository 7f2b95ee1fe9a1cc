#include <gmock/gmock.h>

#include <cmath>

#include "platform/sceneio/FloorPlan.h"
#include "platform/sceneio/FloorPlanScene.h"
#include "tests/platform/sceneio/FloorPlanTestSupport.h"

namespace engine {
namespace {

using testing::Parts;

FloorPlan Read(std::string_view text) {
    return testing::ReadPlan(text);
}

// A ward with a pillar in the middle, a door in the south wall, a low wall on the east and an open
// bay on the west: the finish follows every wall, wraps the pillar's corners and stops at the door.
constexpr const char* kWard = R"(cell 2
height 3
wing ward
legend
# wall
h wall 1
. floor
: floor open
D door
plan
#####
#...#
#.#.h
:...#
##D##
)";

TEST(SurfaceTrimTest, StripsRunAlongEveryWallFaceAndWrapTheCornersItTurns) {
    const FloorPlan plan = Read(kWard);
    const auto skirting = Parts(plan, "Skirting");
    std::vector<int> lengths;  // millimetres
    for (const auto* b : skirting) {
        EXPECT_FALSE(b->solid) << "the walls stay the colliders";
        EXPECT_FLOAT_EQ(b->centre.y, 0.075f) << "on the floor";
        lengths.push_back(static_cast<int>(std::lround(1000.0f * std::max(b->size.x, b->size.z))));
    }
    // The north wall across three cells (inner corners at both ends); the pillar's four faces, each
    // wrapped round both its corners; the west wall down to the bay, round whose corner it turns; the
    // bay's own north wall, round the same corner; the east wall in three (the low wall apart, the bay
    // and the room's south wall under separate ceilings); the south wall, stopping at the door.
    EXPECT_THAT(lengths, ::testing::UnorderedElementsAre(6000, 2050, 2050, 2050, 2050, 4025, 2025, 2000, 2000, 2000,
                                                         2000, 2000, 2000));
    // A strip stands out of its wall into the room: the north wall's face is at z = -2.
    const auto north = std::find_if(skirting.begin(), skirting.end(), [](auto* b) { return b->size.x == 6.0f; });
    ASSERT_NE(north, skirting.end());
    EXPECT_FLOAT_EQ((*north)->centre.z, -2.0f - 0.0125f);
    EXPECT_FLOAT_EQ((*north)->centre.x, 5.0f);

    // The low wall takes only what fits under its top; the open bay has no cornice over it.
    const auto fits = [](const FloorPlan::Block* b) { return b->centre.y + 0.5f * b->size.y <= 3.0f + 1e-4f; };
    for (const char* part : {"Panel", "Rail", "Cornice"})
        for (const auto* b : Parts(plan, part)) {
            EXPECT_TRUE(fits(b)) << part;
            EXPECT_LT(b->centre.x, 9.0f) << part << " on the one-metre wall";
        }
    EXPECT_EQ(Parts(plan, "Cornice").size(), Parts(plan, "Rail").size() - 2)
        << "the bay's walls have rails, no cornice";
    for (const auto* b : Parts(plan, "Ceiling")) EXPECT_EQ(b->material, "ceiling-tiles");
}

TEST(SurfaceTrimTest, BoilerPipesAreCylindersAndConventCorridorsGetARunner) {
    const std::string corridor = "legend\n# wall\n. floor\nplan\n######\n#....#\n######\n";
    const FloorPlan boiler = Read("wing boiler\n" + corridor);
    const auto pipes = Parts(boiler, "Pipe");
    ASSERT_EQ(pipes.size(), 4u) << "two pipes along each long wall, none on the two-metre ends";
    EXPECT_STREQ(pipes[0]->shape, "cylinder");
    EXPECT_FLOAT_EQ(pipes[0]->size.y, 8.0f) << "along the whole wall";
    const auto geometry = FloorPlanScene::Geometry(boiler)["children"];
    EXPECT_TRUE(std::any_of(geometry.begin(), geometry.end(),
                            [](const auto& o) { return o["components"][0]["kind"] == "cylinder"; }));

    const FloorPlan convent = Read("wing convent\n" + corridor);
    const auto runner = Parts(convent, "Runner");
    ASSERT_EQ(runner.size(), 1u);
    EXPECT_EQ(runner[0]->material, "carpet");
    EXPECT_NEAR(runner[0]->size.x, 8.0f - 0.6f, 1e-5);
    EXPECT_NEAR(runner[0]->centre.x, 6.0f, 1e-5);
    EXPECT_NEAR(runner[0]->centre.z, -3.0f, 1e-5);
    EXPECT_TRUE(Parts(Read(corridor), "Skirting").empty()) << "a level without a wing is left bare";
}

// A hall of twelve by eight cells: its walls carry a few marks, the same ones every time, each lying
// just off the wall face (or the strip standing out there) and under the ceiling.
TEST(SurfaceTrimTest, MarksAreSparseRepeatableAndLieOnTheWalls) {
    std::string text = "wing ward\nlegend\n# wall\n. floor\nplan\n" + std::string(14, '#') + "\n";
    for (int r = 0; r < 8; ++r) text += "#" + std::string(12, '.') + "#\n";
    text += std::string(14, '#') + "\n";
    const FloorPlan plan = Read(text);
    const auto marks = Parts(plan, "Mark");
    ASSERT_FALSE(marks.empty());
    EXPECT_LT(marks.size(), 16u) << "sparse: 40 wall faces, 96 floor cells";
    for (const auto* m : marks) {
        SCOPED_TRACE(m->material);
        EXPECT_FALSE(m->solid);
        if (m->rotation.x == 90.0f) {  // on the floor
            EXPECT_EQ(m->material, "stain");
            EXPECT_NEAR(m->centre.y, 0.004f, 1e-5);
            continue;
        }
        EXPECT_TRUE(m->material == "stain" || m->material == "crack" || m->material == "scratches" ||
                    m->material == "handprint" || m->material == "writing");
        EXPECT_LE(m->centre.y + 0.5f * m->size.y, 3.0f);
        EXPECT_GE(m->centre.y - 0.5f * m->size.y, 0.0f);
        // 4 mm off the nearest wall face (x = 2 or 26, z = -2 or -18), or off what stands out furthest
        // where it lies: the tiles (12 mm), the skirting (25), the rail (35), the cornice (50).
        const float off = std::min({std::abs(m->centre.x - 2.0f), std::abs(m->centre.x - 26.0f),
                                    std::abs(m->centre.z + 2.0f), std::abs(m->centre.z + 18.0f)});
        const int mm = static_cast<int>(std::lround(1000.0f * off));
        EXPECT_THAT(mm, ::testing::AnyOf(4, 16, 29, 39, 54));
    }
    const FloorPlan replan = Read(text);
    const auto again = Parts(replan, "Mark");
    ASSERT_EQ(again.size(), marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(again[i]->centre, marks[i]->centre);
}

}  // namespace
}  // namespace engine
