/*
 * Owns the SDL window and its OpenGL 3.3 core context, and turns SDL events into player input and
 * callbacks. After Open succeeds, each pass of the main loop polls events, then draws between
 * BeginFrame and EndFrame, which share a fence that holds back the next frame. The size kept from
 * Open and from resize events drives the viewport, the input feed and the screenshots. A window
 * lost to the X server ends PollEvents with false and makes the destructor leave everything alone.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/controls/Cursor.h"
#include "platform/controls/SdlControlFeed.h"
#include "platform/render/PngWriter.h"
#include "platform/render/XErrorGuard.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLsync inFlight = nullptr;  // the frame last presented, until the GL has finished it
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    // A window destroyed from outside cannot be destroyed again: SDL would ask the X server to,
    // and the error would reach Xlib's default handler (exit 1) once SDL has put it back. The
    // process is ending; the system takes the rest.
    if (XErrorGuard::WindowLost()) return;
    if (impl_->inFlight) glDeleteSync(impl_->inFlight);
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    // Tied to the window because Open has already undone the video start itself when no window
    // could be made.
    if (impl_->window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!impl_->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        // The window stays in `impl_` here, and the destructor takes it down together with the
        // video subsystem.
        return false;
    }
    // Applies to the current context, which creating one has just made this one; it asks for a
    // swap on every display refresh.
    SDL_GL_SetSwapInterval(1);
    XErrorGuard::Watch(impl_->window);
    width_ = width;
    height_ = height;
    return true;
}

bool Window::PollEvents(int waitMs) {
    SDL_Event e;
    bool open = !XErrorGuard::WindowLost();
    // The wait takes the event it wakes for out of the queue, so it is pushed back for the loop
    // below to handle. With `waitMs` at 0 or less the call does not block.
    if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) SDL_PushEvent(&e);
    while (SDL_PollEvent(&e)) {
        const bool captured = Cursor::lockState == CursorLockMode::Locked;                   // as this event found it
        SdlControlFeed::Feed(e, {static_cast<float>(width_), static_cast<float>(height_)});  // player input
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A left press goes to the pointer callback while the cursor is free and to the
                // action callback while it is locked. The last argument is false for presses SDL
                // makes up from touches.
                if (e.button.button == SDL_BUTTON_LEFT && onPointerDown && !captured)
                    onPointerDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                  e.button.which != SDL_TOUCH_MOUSEID);
                else if (e.button.button == SDL_BUTTON_LEFT && captured && onAction)
                    onAction(true);
                break;
            case SDL_KEYDOWN:
                // The order of the tests matters: a held key's repeats stop before ReleaseCursor
                // is called, and when that returns true the press is used up and onBack does not
                // run.
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat &&
                    !SdlControlFeed::ReleaseCursor() && onBack)
                    onBack();
                if (e.key.keysym.sym == SDLK_e && !e.key.repeat && onAction) onAction(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        SetForeground(false);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        SetForeground(true);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        if (onExposed) onExposed();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // These fields change here and not in SetSize, so a requested size counts
                        // only once SDL reports it.
                        width_ = e.window.data1;
                        height_ = e.window.data2;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    SdlControlFeed::SyncCursor();
    // Asked again because the window may have been lost while the events were handled.
    return open && !XErrorGuard::WindowLost();
}

void Window::SetForeground(bool foreground) {
    // Minimising can bring both a minimised and a focus-lost event; the callback hears only real
    // changes.
    if (foreground == foreground_) return;
    foreground_ = foreground;
    if (onAppState) onAppState(foreground);
}

// One frame in flight at most: a new frame starts once the GL has finished the one before, so a
// driver that does not wait for the display cannot queue frames (and their memory) without end.
void Window::BeginFrame() {
    if (impl_->inFlight) {
        // The flush bit makes sure the fence reaches the GL, or the wait could run its full length
        // for nothing. The limit is in nanoseconds, so one second; after it the frame starts even
        // if the last is unfinished.
        glClientWaitSync(impl_->inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(impl_->inFlight);
        impl_->inFlight = nullptr;
    }
    glViewport(0, 0, width_, height_);
}

void Window::EndFrame() {
    SDL_GL_SwapWindow(impl_->window);
    // Placed after the swap so that it covers the whole frame. BeginFrame must run before the next
    // EndFrame, as it deletes this fence and a second one would overwrite the handle.
    impl_->inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    // SDL gives a negative index on failure and a rate of 0 when it is unknown; both fall through
    // to 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

std::vector<std::uint8_t> Window::ReadPixels() const {
    // Four bytes per pixel at the size last reported. Read before EndFrame: the back buffer's
    // contents are undefined after a swap.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; PNG rows top-down.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Swaps rows from the outside in: with a height of 5, row 0 trades with 4 and 1 with 3, while
    // row 2 stays.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
    // Blending may leave any alpha in the framebuffer, which would show as transparency in the
    // PNG, so every fourth byte is made opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool Window::SavePng(const std::string& path, std::string& error) const {
    return PngWriter::Write(path, width_, height_, ReadPixels(), error);
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(impl_->window, width, height);
}

}  // namespace engine
