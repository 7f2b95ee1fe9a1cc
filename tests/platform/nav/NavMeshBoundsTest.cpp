// Geometry past what navigation covers, as a level file from anywhere can hold it: refused with an
// error saying which bound, never a stall of seconds, an allocation of gigabytes or a crash.
#include <DetourNavMesh.h>
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "platform/nav/NavMeshBuilder.h"

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

NavGeometry Floor(float side, glm::vec3 centre = glm::vec3(0.0f)) {
    NavGeometry geometry;
    geometry.AddBox(centre, glm::mat3(1.0f), glm::vec3(side, 0.2f, side) * 0.5f);
    return geometry;
}

// Walls of two heights on alternate cells, so no two neighbours merge: one box a cell.
NavGeometry Checkerboard(int cells, float cell) {
    NavGeometry geometry;
    for (int x = 0; x < cells; ++x)
        for (int z = 0; z < cells; ++z) {
            const float height = (x + z) % 2 ? 1.0f : 3.0f;
            geometry.AddBox({x * cell, height * 0.5f, z * cell}, glm::mat3(1.0f), glm::vec3(cell, height, cell) * 0.5f);
        }
    return geometry;
}

TEST(NavMeshBoundsTest, GeometryBeyondTheBoundsFailsSayingWhich) {
    struct Case {
        const char* what;
        NavGeometry geometry;
        const char* error;
    };
    const float huge = 3e38f;
    const Case cases[] = {
        {"a 1 km floor", Floor(1000.0f),
         "a place of the level spans 1000 x 1000 m; navigation covers places up to 400 m"},
        {"a 10 km floor", Floor(10000.0f), "spans 10000 x 10000 m"},
        {"a 100 km floor", Floor(100000.0f),
         "the level geometry reaches 50000 m from the origin; navigation covers 10000 m"},
        {"a floor at 3e38 m", Floor(2.0f, {huge, 0.0f, 0.0f}), "reaches 1000000000 m from the origin"},
        {"a floor of 3e38 m", Floor(huge), "reaches 1000000000 m from the origin"},
        {"a corner not a number", Floor(std::numeric_limits<float>::quiet_NaN()), "is not a finite number"},
        {"a 210 x 210 checkerboard of 2 m cells", Checkerboard(210, 2.0f), "spans 420 x 420 m"},
    };
    for (const Case& c : cases) {
        Result<dtNavMesh*> mesh = NavMeshBuilder::Build(c.geometry, NavBuildSettings{});
        ASSERT_FALSE(mesh) << c.what;
        EXPECT_THAT(mesh.error(), HasSubstr(c.error)) << c.what;
    }
}

// A fine grid makes many tiles of a place that is not wide: past the tile bound it is refused before
// any grid square is counted in integers.
TEST(NavMeshBoundsTest, TooManyTilesFailsBeforeAnyIsBuilt) {
    NavBuildSettings fine;
    fine.cellSize = 0.02f;  // tiles of 2.56 m
    for (const float side : {100.0f, 390.0f}) {
        Result<dtNavMesh*> mesh = NavMeshBuilder::Build(Floor(side), fine);
        ASSERT_FALSE(mesh) << side;
        EXPECT_THAT(mesh.error(), HasSubstr("navigation tiles; at most 1024 are built")) << side;
    }
}

// Within the bounds, the widest place still builds.
TEST(NavMeshBoundsTest, APlaceJustWithinTheBoundsIsWalkable) {
    Result<dtNavMesh*> mesh = NavMeshBuilder::Build(Floor(390.0f), NavBuildSettings{});
    ASSERT_TRUE(mesh) << mesh.error();
    dtFreeNavMesh(*mesh);
}

}  // namespace
}  // namespace engine::testing
