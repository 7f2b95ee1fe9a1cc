#pragma once
// One engine's choice of which floor plans a scene's load builds (engine.Get<FloorPlanChooser>()),
// asked on the frame thread when the load is asked for, so a background read sees nothing the frame
// changes. Unset: every plan.
#include <functional>
#include <string_view>
#include <utility>

#include "platform/sceneio/FloorPlanChoice.h"

namespace engine {

class FloorPlanChooser {
public:
    using Choose = std::function<FloorPlanChoice(std::string_view scene)>;

    void Set(Choose choose) { choose_ = std::move(choose); }
    FloorPlanChoice For(std::string_view scene) const { return choose_ ? choose_(scene) : FloorPlanChoice{}; }

private:
    Choose choose_;
};

}  // namespace engine
