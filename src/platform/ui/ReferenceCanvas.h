#pragma once
// The landscape reference canvas every widget, touch and stick is laid out in, in reference pixels
// (origin bottom left, y up): scaled to the window and kept inside its safe area (Canvas).
#include <glm/glm.hpp>

namespace engine {

inline constexpr glm::vec2 kReferenceCanvas{1280.0f, 720.0f};

}  // namespace engine
