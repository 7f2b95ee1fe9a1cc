// A level file from anywhere, as far as navigation sees it: the solid boxes of a plan that reads become
// the navigation mesh, which builds or fails with a message, within the bounds of what navigation
// covers (a grid of 256 cells of 20 m is 5 km across), never by a crash, a stall or gigabytes.
#include <DetourNavMesh.h>

#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/sceneio/FloorPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Result<engine::FloorPlan> parsed = engine::FloorPlan::Parse("fuzz.level", fuzz::Text(data, size));
    if (!parsed) return 0;
    const engine::FloorPlan& plan = *parsed;
    engine::NavGeometry geometry;
    for (const engine::FloorPlan::Block& block : plan.blocks)
        if (block.solid)
            geometry.AddBox(block.centre, glm::mat3_cast(engine::EulerDegrees(block.rotation)), block.size * 0.5f);
    engine::Result<dtNavMesh*> mesh = engine::NavMeshBuilder::Build(geometry, engine::NavBuildSettings{});
    if (!mesh) {
        fuzz::Check(!mesh.error().empty(), "a failed build says why");
        return 0;
    }
    fuzz::Check(*mesh != nullptr, "a built mesh is there");
    dtFreeNavMesh(*mesh);
    engine::NavMeshBuilder::ForgetBuiltTiles();  // inputs do not depend on each other
    return 0;
}
