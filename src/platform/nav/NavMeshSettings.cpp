/*
 * Ties the scene's navigation numbers to range checks and hands them on as the plain struct the
 * mesh builder takes. The checks live only in Describe; settings() copies the members as they
 * stand.
 */
#include "platform/nav/NavMeshSettings.h"

#include "platform/reflect/TypeInfo.h"

namespace engine {
namespace {

// Each ends up a count of grid cells: bounded so that count stays a sensible integer.
auto Within(float low, float high, const char* expected) {
    // An empty string means accepted. The low end is shut out and the high end let in: with 0 and
    // 5, 0 fails and 5 passes. NaN fails both comparisons, so it is refused as well.
    return [low, high, expected](float v) { return v > low && v <= high ? std::string() : std::string(expected); };
}

}  // namespace

HH_REGISTER_COMPONENT(NavMeshSettings);

void NavMeshSettings::Describe(TypeInfo<NavMeshSettings>& t) {
    // Climb has its own check because 0 is allowed there, and slope because 90 itself is not.
    t.field(HH_MEMBER(agentRadius), Within(0.0f, 5.0f, "expected more than 0 and at most 5 m"))
        .field(HH_MEMBER(agentHeight), Within(0.0f, 10.0f, "expected more than 0 and at most 10 m"))
        .field(HH_MEMBER(agentClimb),
               [](float v) { return v >= 0.0f && v <= 5.0f ? std::string() : std::string("expected 0 to 5 m"); })
        .field(HH_MEMBER(agentMaxSlope),
               [](float v) { return v > 0.0f && v < 90.0f ? "" : std::string("expected 0 to 90 degrees"); })
        .field(HH_MEMBER(cellSize), Within(0.01f, 2.0f, "expected more than 0.01 and at most 2 m"))
        .field(HH_MEMBER(cellHeight), Within(0.005f, 1.0f, "expected more than 0.005 and at most 1 m"));
}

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
