/*
 * Exposes the navigation build values to the type system and copies them into the plain struct
 * that the mesh builder takes.
 */
#include "platform/nav/NavMeshSettings.h"

#include "platform/reflect/TypeInfo.h"

namespace engine {
namespace {

std::string Positive(float v) {
    return v > 0.0f ? "" : "expected a value above 0";
}

}  // namespace

HH_REGISTER_COMPONENT(NavMeshSettings);

// The climb alone has no check, while the slope must lie strictly between its bounds: 0 and 90 are
// both turned down.
void NavMeshSettings::Describe(TypeInfo<NavMeshSettings>& t) {
    t.field(HH_MEMBER(agentRadius), Positive)
        .field(HH_MEMBER(agentHeight), Positive)
        .field(HH_MEMBER(agentClimb))
        .field(HH_MEMBER(agentMaxSlope),
               [](float v) { return v > 0.0f && v < 90.0f ? "" : std::string("expected 0 to 90 degrees"); })
        .field(HH_MEMBER(cellSize), Positive)
        .field(HH_MEMBER(cellHeight), Positive);
}

// A copy, so later edits to the component leave it unchanged.
NavBuildSettings NavMeshSettings::settings() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    return s;
}

}  // namespace engine
