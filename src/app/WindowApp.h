#pragma once
// The game in its window: one session drawn by the renderer, with the player's input and the
// window's life. Away (minimised or hidden) the game is in the background as on a phone: the
// preferences are flushed, the sound pauses and no frame runs until it comes back, which is the
// app-open path. Without the keyboard focus the game plays on with its input let go and its sound
// paused. A player's window opens where it was left, at its size, windowed or full screen.
#include <memory>
#include <string>
#include <string_view>

#include "app/GameSession.h"
#include "app/InputRecorder.h"
#include "platform/render/AdScreen.h"
#include "platform/render/FramePacer.h"
#include "platform/render/ResolutionScaler.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"

namespace app {

class WindowApp {
public:
    // Opens the window and boots the session; fails saying why when either cannot.
    engine::Result<> Open(const CommandLine& options);

    // One real-time frame: events, then (unless the game is away) a step and a drawn frame at the
    // display's pace. False once the window is gone or the game asked to quit.
    bool PlayFrame();
    // Draws the game as it stands and presents it (scripts and screenshots, after their own step).
    void Present();
    // Draws and presents the game only when its picture differs from the one on screen (a still
    // menu keeps its last frame, and the loop keeps its pace); false when it kept it.
    bool PresentChanges();
    // Draws the game as it stands without presenting it: the back buffer then holds the picture.
    void Draw();
    // Draws the game as it stands and writes it as PNG; "" or why not.
    std::string Screenshot(const std::string& file);

    // Tells the resolution scaler one frame's work time (unless the scale is fixed).
    void AdaptResolution(float frameSeconds);

    bool away() const { return away_; }
    // Writes where the window stands into the preferences (a player's window only).
    void Close();
    // Ends a --record recording with the scene the session reached; fails naming the file when a
    // write failed.
    [[nodiscard]] engine::Result<> FinishRecording();
    // Real-time frames played so far, and how many of them drew a new picture.
    long framesPlayed() const { return framesPlayed_; }
    long framesDrawn() const { return framesDrawn_; }
    GameSession& session() { return *session_; }
    engine::UiRenderer& renderer() { return *renderer_; }
    engine::Window& window() { return *window_; }

private:
    void OnPointerDown(float x, float y, bool mouse);
    void OnAction(bool click);
    void OnAppState(bool foreground);
    void OnFocus(bool focused);
    void Record(std::string_view command);
    void RecordTap(engine::AdScreen::TapResult tapped);
    void PauseSound();

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<engine::UiRenderer> renderer_;
    std::unique_ptr<engine::FramePacer> pacer_;
    std::unique_ptr<InputRecorder> recorder_;
    float fixedDt_ = 1.0f / 60.0f;
    engine::ResolutionScaler scaler_;
    bool dynamicResolution_ = false;
    std::uint64_t lastFrame_ = 0;
    bool away_ = false;
    bool focused_ = true;
    bool player_ = false;  // a person at the window, not a script or a screenshot
    long framesPlayed_ = 0;
    long framesDrawn_ = 0;
};

}  // namespace app
