#pragma once
// One mode's levels, indexed by level index. The level table is a list of these, indexed by mode.
#include <string>
#include <vector>

#include "game/state/Levels.h"

struct Modes {
    std::vector<Levels> GameLevels;

    // Levels per mode: the level-outcome rules count on these sizes.
    static constexpr int kLevelCount[] = {20, 10};

    // What is wrong with a level table ("" when nothing): two modes of 20 and 10 levels, so the
    // current mode and level always index it.
    static std::string CheckTable(const std::vector<Modes>& table);

    static void Describe(engine::TypeInfo<Modes>& t);
};
