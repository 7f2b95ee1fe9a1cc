#pragma once
// Whether the desktop mouse pointer is captured for looking around (Locked) or free (None): kept
// by each engine's ControlInput.
namespace engine {

enum class CursorLockMode { None, Locked };

}  // namespace engine
