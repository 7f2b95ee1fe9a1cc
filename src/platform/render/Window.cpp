#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/controls/ControlInput.h"
#include "platform/controls/SdlControlFeed.h"
#include "platform/core/Debug.h"
#include "platform/render/PngWriter.h"
#include "platform/render/XErrorGuard.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLsync inFlight = nullptr;  // the frame last presented, until the GL has finished it
    bool controllers = false;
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
    if (impl_->controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (impl_->window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Result<> Window::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Failure{std::string("no display: ") + SDL_GetError()};
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (impl_->window) SDL_SetWindowMinimumSize(impl_->window, kMinWidth, kMinHeight);
    if (!impl_->window) {
        const std::string why = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Failure{why};
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) return Failure{std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError()};
    SDL_GL_SetSwapInterval(1);
    // Controllers are optional: without the subsystem the keyboard, mouse and touch still play.
    impl_->controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    XErrorGuard::Watch(impl_->window);
    width_ = width;
    height_ = height;
    return {};
}

bool Window::PollEvents(int waitMs) {
    // Waiting is a plain sleep between polls: the system library's own wait can spin without end
    // once the focus comes back with no window manager, and the return is never seen.
    if (waitMs > 0) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0) SDL_Delay(waitMs);
    }
    bool open = !XErrorGuard::WindowLost();
    SDL_Event e;
    while (SDL_PollEvent(&e)) open = Handle(e) && open;
    if (input_) SdlControlFeed::SyncCursor(*input_);
    return open && !XErrorGuard::WindowLost();
}

// A finger, or a free mouse's left button, coming down where the UI takes it.
bool Window::PressForTheUi(const SDL_Event& e, bool captured) const {
    if (!uiTakesPress) return false;
    if (e.type == SDL_FINGERDOWN)
        return uiTakesPress(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_));
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && !captured)
        return uiTakesPress(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    return false;
}

namespace {

bool Key(const SDL_Event& e, SDL_Scancode code) {
    return e.key.keysym.scancode == code && !e.key.repeat;
}

}  // namespace

bool Window::Handle(const SDL_Event& e) {
    const bool captured = input_ && input_->cursorLock() == CursorLockMode::Locked;  // as this event found it
    if (input_ && !PressForTheUi(e, captured))
        SdlControlFeed::Feed(*input_, e, {static_cast<float>(width_), static_cast<float>(height_)});
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && onPointerDown && !captured)
                onPointerDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                              e.button.which != SDL_TOUCH_MOUSEID);
            else if (e.button.button == SDL_BUTTON_LEFT && captured && onAction)
                onAction(true);
            return true;
        case SDL_KEYDOWN: {
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat &&
                !(input_ && SdlControlFeed::ReleaseCursor(*input_)) && onBack)
                onBack();
            if (Key(e, SDL_SCANCODE_E) && onAction) onAction(false);
            if (Key(e, SDL_SCANCODE_F11) || (alt && (Key(e, SDL_SCANCODE_RETURN) || Key(e, SDL_SCANCODE_KP_ENTER))))
                ToggleFullscreen();
            // Ctrl+Q leaves as closing the window does: through the quit steps.
            return !(Key(e, SDL_SCANCODE_Q) && (e.key.keysym.mod & KMOD_CTRL) != 0);
        }
        case SDL_CONTROLLERBUTTONDOWN:
            switch (SdlControlFeed::ControllerButton(e).value_or(SdlControlFeed::PadButton::Action)) {
                case SdlControlFeed::PadButton::Action:
                    if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A && onAction) onAction(false);
                    break;
                case SdlControlFeed::PadButton::Back:
                    if (onBack) onBack();
                    break;
                case SdlControlFeed::PadButton::Pause:
                    if (onPause) onPause();
                    break;
            }
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetForeground(false);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetForeground(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    return false;
                case SDL_WINDOWEVENT_EXPOSED:
                    if (onExposed) onExposed();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    width_ = e.window.data1;
                    height_ = e.window.data2;
                    break;
                default:
                    break;
            }
            return true;
        default:
            return true;
    }
}

void Window::SetForeground(bool foreground) {
    // Minimising can bring both a minimised and a focus-lost event; the callback hears only real
    // changes.
    if (foreground == foreground_) return;
    foreground_ = foreground;
    if (onAppState) onAppState(foreground);
}

void Window::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (onFocus) onFocus(focused);
}

Window::Placement Window::placement() const {
    Placement p;
    SDL_GetWindowPosition(impl_->window, &p.x, &p.y);
    p.fullscreen = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The windowed size, not the screen's, so leaving full screen next time finds it again.
    if (p.fullscreen) {
        p.width = windowed_.width;
        p.height = windowed_.height;
        p.x = windowed_.x;
        p.y = windowed_.y;
    } else {
        SDL_GetWindowSize(impl_->window, &p.width, &p.height);
    }
    return p;
}

void Window::Place(const Placement& p) {
    if (p.width < kMinWidth || p.height < kMinHeight) return;
    // Kept on a display that exists now: a window saved on a monitor since unplugged comes back centred.
    bool onDisplay = false;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const SDL_Point corner{p.x + 32, p.y + 32};
        onDisplay = onDisplay || SDL_PointInRect(&corner, &bounds);
    }
    SDL_SetWindowSize(impl_->window, p.width, p.height);
    if (onDisplay)
        SDL_SetWindowPosition(impl_->window, p.x, p.y);
    else
        SDL_SetWindowPosition(impl_->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (p.fullscreen) ToggleFullscreen();
}

void Window::SetIcon(const std::string& bmpFile) {
    SDL_Surface* icon = SDL_LoadBMP(bmpFile.c_str());
    if (!icon) {
        Debug::LogWarning(bmpFile + ": the window icon cannot be read (" + SDL_GetError() + ")");
        return;
    }
    SDL_SetWindowIcon(impl_->window, icon);
    SDL_FreeSurface(icon);
}

void Window::ToggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!fullscreen) windowed_ = placement();
    SDL_SetWindowFullscreen(impl_->window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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

Result<> Window::SavePng(const std::string& path) const {
    return PngWriter::Write(path, width_, height_, ReadPixels());
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(impl_->window, width, height);
}

}  // namespace engine
