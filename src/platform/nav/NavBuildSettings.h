#pragma once
// What the navigation mesh is built for: an agent of the player's size, on a grid fine enough
// for doorways. See docs/physics-and-navigation.md for why these values.
namespace engine {

struct NavBuildSettings {
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentClimb = 0.3f;      // the step the player's body climbs
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.15f;       // horizontal grid, metres
    float cellHeight = 0.05f;     // vertical grid, metres
    float regionMinSize = 3.0f;   // cells per side: smaller islands are dropped
    float edgeMaxLength = 6.0f;   // metres
    float edgeMaxError = 1.3f;    // cells
};

}  // namespace engine
