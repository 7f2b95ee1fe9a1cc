#pragma once
// The words a recording writes for the controls' keys and a finger's phases, and the scenario
// command `input` reads back: one table, so a recording always plays.
#include <cstddef>
#include <iterator>

#include "platform/controls/ControlInput.h"

namespace app {

inline constexpr const char* kControlKeyWords[] = {"forward", "back", "left", "right", "run"};
inline constexpr const char* kTouchPhaseWords[] = {"began", "moved", "ended"};

static_assert(std::size(kControlKeyWords) == static_cast<std::size_t>(engine::ControlKey::Count));
static_assert(std::size(kTouchPhaseWords) == static_cast<std::size_t>(engine::TouchPhase::Ended) + 1);

}  // namespace app
