#pragma once
// How the rooms of one wing are finished: the strips laid along every wall face (skirting, a tiled
// or panelled lower wall, a rail, a cornice, pipes), what the ceilings are made of, whether narrow
// corridors get a runner, and which marks the walls carry. A level names its wing (`wing ward`);
// the floor-plan builder lays the finish from its plan, so the files keep only their plans.
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Color.h"

namespace engine {

struct TrimStrip {
    const char* part;      // the block's name: "Skirting", "Panel", "Rail", "Cornice", "Pipe"
    float bottom, top;     // metres above the floor (below the ceiling when `fromCeiling`)
    float depth;           // how far it stands out of the wall (a pipe: its axis)
    Color color;           // before the level's light
    const char* material;  // the renderer's material name
    bool fromCeiling = false;
    bool pipe = false;  // a cylinder along the wall, as thick as it is tall
};

// Marks drawn on the wall or the floor, chosen from these by where they fall.
enum class DecalKind { Stain, Crack, Scratches, Handprint, Writing };

struct WingStyle {
    std::string_view name;
    std::span<const TrimStrip> strips;
    const char* ceilingMaterial;  // the ceiling slabs' material
    bool runner = false;          // a worn carpet down the middle of narrow corridors
    Color runnerColor{};
    std::span<const DecalKind> decals;

    // The wing by its name; null when there is none such.
    static const WingStyle* Find(std::string_view name);
    // Every wing's name, for a message: "ward, nursery, …".
    static std::string Names();
};

// The renderer's material name of a mark: one of the decal atlas's cells.
const char* DecalMaterial(DecalKind kind);

}  // namespace engine
