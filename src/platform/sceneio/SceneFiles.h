#pragma once
// The game's scene source: scene files under the engine's assets folder (SceneLoader), with the
// floor plans its FloorPlanChooser picks.
#include "platform/core/SceneSource.h"

namespace engine {

class SceneFiles final : public SceneSource {
public:
    Reading Read(Engine& engine, std::string_view name) const override;
    Reading ReadText(Engine& engine, std::string_view name, std::string_view text) const override;
};

}  // namespace engine
