#pragma once
// Whether the desktop mouse pointer is captured for looking around (Locked) or free (None). The
// game sets None for its menus; the window build captures or frees the mouse by it, and locks it
// on a click in the look area (SdlControlFeed::CaptureCursor, docs/window.md).
namespace engine {

enum class CursorLockMode { None, Locked };

struct Cursor {
    static inline CursorLockMode lockState = CursorLockMode::None;
};

}  // namespace engine
