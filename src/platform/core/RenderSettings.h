#pragma once
// Scene-wide look switches that game code sets and the renderer reads.

namespace engine {

struct RenderSettings {
    static inline bool fog = false;
};

}  // namespace engine
