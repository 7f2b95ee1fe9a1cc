#pragma once
// The desktop window: an SDL window with an OpenGL 3.3 core context, landscape 1280x720.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `error` set when there is no display or no GL.
    bool Open(const std::string& title, int width, int height, std::string& error);
    // Window events: returns false once the window is gone (closed by the player, or destroyed
    // from outside). With `waitMs` it first sleeps up to that long for an event.
    bool PollEvents(int waitMs = 0);
    // A tap or left click, in window pixels from the top-left corner; `mouse` for a real mouse's
    // click (not a finger's). Not called while the cursor is captured: a click then only looks
    // or presses the action button (onAction).
    std::function<void(float x, float y, bool mouse)> onPointerDown;
    // Escape on a keyboard, the back key on a phone; while the cursor is captured the key only
    // frees it.
    std::function<void()> onBack;
    // The desktop's action key (E), or a left click while the cursor is captured (`click`).
    std::function<void(bool click)> onAction;
    // The window left the player's attention (minimised, focus lost) or came back; told once per
    // change.
    std::function<void(bool foreground)> onAppState;
    // The window's picture was lost (uncovered, resized) and must be drawn again.
    std::function<void()> onExposed;
    void BeginFrame();
    void EndFrame();
    bool SavePng(const std::string& path, std::string& error) const;
    // The back buffer as 8-bit RGBA rows, top row first (what SavePng writes).
    std::vector<std::uint8_t> ReadPixels() const;
    // Resizes the window as a player dragging its border would; the new size arrives as an event.
    void SetSize(int width, int height);
    // The display's refresh rate in Hz (60 when it does not say).
    int refreshRate() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    void SetForeground(bool foreground);

    int width_ = 0;
    int height_ = 0;
    bool foreground_ = true;
};

}  // namespace engine
