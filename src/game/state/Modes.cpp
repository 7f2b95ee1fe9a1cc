/*
 * Registers a mode's level list and checks a whole table against kLevelCount, reporting the first
 * mismatch only.
 */
#include "game/state/Modes.h"

#include "platform/reflect/TypeInfo.h"

void Modes::Describe(engine::TypeInfo<Modes>& t) {
    t.field(HH_MEMBER(GameLevels));
}

std::string Modes::CheckTable(const std::vector<Modes>& table) {
    constexpr std::size_t modes = std::size(kLevelCount);
    // Checked first, so that table[m] below stays in range. A second mode with 9 levels then gives
    // "mode 1 must hold 10 levels (GameLevels), found 9".
    if (table.size() != modes)
        return "expected " + std::to_string(modes) + " modes, found " + std::to_string(table.size());
    for (std::size_t m = 0; m < modes; ++m) {
        const auto want = static_cast<std::size_t>(kLevelCount[m]);
        if (table[m].GameLevels.size() != want)
            return "mode " + std::to_string(m) + " must hold " + std::to_string(want) + " levels (GameLevels), found " +
                   std::to_string(table[m].GameLevels.size());
    }
    return {};
}
