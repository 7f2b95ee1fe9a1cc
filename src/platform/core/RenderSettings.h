#pragma once
// Scene-wide look switches that game code sets and the renderer reads: one set per engine
// (`engine.Get<RenderSettings>()`), cleared when the engine changes scene.

namespace engine {

struct RenderSettings {
    bool fog = false;
};

}  // namespace engine
