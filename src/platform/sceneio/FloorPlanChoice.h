#pragma once
// Which of a scene's floor plans are built. An object that names a floor plan and starts inactive is
// a part of the scene that may never be shown in this load (one level among many): unless it is
// chosen, it stays an empty object, and references into it read as empty. Objects that start active
// always get their plan. By default every plan is built, which is how a scene's every level is checked.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FloorPlanChoice {
public:
    FloorPlanChoice() = default;  // every plan
    // Only the inactive floor-plan objects with these names.
    static FloorPlanChoice Only(std::vector<std::string> names) {
        FloorPlanChoice choice;
        choice.all_ = false;
        choice.names_ = std::move(names);
        return choice;
    }

    bool Builds(std::string_view objectName, bool startsActive) const {
        if (all_ || startsActive) return true;
        for (const std::string& name : names_)
            if (name == objectName) return true;
        return false;
    }

private:
    bool all_ = true;
    std::vector<std::string> names_;
};

}  // namespace engine
