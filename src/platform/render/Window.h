#pragma once
// The desktop window: an SDL window with an OpenGL 3.3 core context, landscape 1280x720.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"

union SDL_Event;

namespace engine {

class ControlInput;

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Fails saying why when there is no display or no GL.
    Result<> Open(const std::string& title, int width, int height);
    // Window events: returns false once the window is gone (closed by the player, or destroyed
    // from outside). With `waitMs` it first sleeps up to that long for an event.
    bool PollEvents(int waitMs = 0);
    // The player input the window's events go to (keys, mouse look, fingers, controllers); none
    // until set.
    void FeedInto(ControlInput& input) { input_ = &input; }
    // Who owns a press: one that starts where this says true (an ad screen, a widget that takes
    // touches) belongs to the UI alone and never starts the stick or a look drag beneath it.
    std::function<bool(float x, float y)> uiTakesPress;
    // A tap or left click, in window pixels from the top-left corner; `mouse` for a real mouse's
    // click (not a finger's). Not called while the cursor is captured: a click then only looks
    // or presses the action button (onAction).
    std::function<void(float x, float y, bool mouse)> onPointerDown;
    // Escape on a keyboard, the back key on a phone, a controller's east button; while the cursor
    // is captured the key only frees it.
    std::function<void()> onBack;
    // The desktop's action key (E), a controller's south button, or a left click while the cursor
    // is captured (`click`).
    std::function<void(bool click)> onAction;
    // A controller's Start button: pause, or resume a paused level.
    std::function<void()> onPause;
    // The window went to the background (minimised or hidden) or came back; told once per change.
    // Losing the keyboard focus alone is not the background (onFocus).
    std::function<void(bool foreground)> onAppState;
    // The window lost or regained the keyboard focus (alt-tab, another window clicked); told once
    // per change.
    std::function<void(bool focused)> onFocus;
    // The window's picture was lost (uncovered, resized) and must be drawn again.
    std::function<void()> onExposed;
    void BeginFrame();
    void EndFrame();
    Result<> SavePng(const std::string& path) const;
    // The back buffer as 8-bit RGBA rows, top row first (what SavePng writes).
    std::vector<std::uint8_t> ReadPixels() const;
    // Resizes the window as a player dragging its border would; the new size arrives as an event.
    void SetSize(int width, int height);
    // Where the window stands on the desktop, for the next launch to open it there again.
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
        bool fullscreen = false;
    };
    Placement placement() const;
    // Puts the window where `placement` says, kept on a display that exists now.
    void Place(const Placement& placement);
    // The window's icon from a BMP file; a missing or broken file is one warning.
    void SetIcon(const std::string& bmpFile);
    // Between a window and the whole screen (F11, Alt+Enter).
    void ToggleFullscreen();
    // The display's refresh rate in Hz (60 when it does not say).
    int refreshRate() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    void SetForeground(bool foreground);
    void SetFocused(bool focused);
    // False when the event closes the window.
    bool Handle(const SDL_Event& event);
    bool PressForTheUi(const SDL_Event& e, bool captured) const;

    static constexpr int kMinWidth = 480;
    static constexpr int kMinHeight = 270;

    ControlInput* input_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    Placement windowed_;  // where the window stood before it went full screen
    bool foreground_ = true;
    bool focused_ = true;
};

}  // namespace engine
