/*
 * Ties one game session to an SDL window and runs its real-time frames. Open creates the window,
 * boots the session, then points the window's events at callbacks that press buttons, note whether
 * the app is away or unfocused, and log script commands while a recorder exists. PlayFrame polls
 * events first, then steps the session, draws if the picture changed and waits on the pacer. Open
 * must succeed before PlayFrame or a drawing method runs, since they use the window, session and
 * renderer unchecked.
 */
#include "app/WindowApp.h"

#include <SDL.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include "app/ActionKey.h"
#include "app/BackKey.h"
#include "app/InputRecorder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/controls/ControlInput.h"
#include "platform/controls/SdlControlFeed.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIHitTest.h"

namespace app {
namespace {

// While away the loop only waits for the window's events.
constexpr int kAwayWaitMs = 100;
// The preference that holds where a player's window stood: "x y width height fullscreen".
constexpr std::string_view kPlacementKey = "Window.Placement";

std::optional<engine::Window::Placement> ReadPlacement(engine::PlayerPrefs& prefs) {
    engine::Window::Placement p;
    int fullscreen = 0;
    const std::string text = prefs.GetString(kPlacementKey, "");
    // All five numbers must parse: "100 80 1280 720 1" gives a full-screen placement at 100, 80,
    // while "100 80 1280 720" stops at four and yields nullopt, so Open leaves the window as it
    // was created.
    if (std::sscanf(text.c_str(), "%d %d %d %d %d", &p.x, &p.y, &p.width, &p.height, &fullscreen) != 5)
        return std::nullopt;
    p.fullscreen = fullscreen != 0;
    return p;
}

}  // namespace

engine::Result<> WindowApp::Open(const CommandLine& options) {
    window_ = std::make_unique<engine::Window>();
    if (engine::Result<> opened = window_->Open("Hushed Halls", 1280, 720); !opened) return opened;
    session_ = std::make_unique<GameSession>(
        options, [](engine::AudioMixer& mixer) { return std::make_unique<engine::SdlAudioDevice>(mixer); });
    if (engine::Result<> booted = session_->Boot(); !booted) return booted;
    // Both must be absent for a player's window. Script and screenshot runs therefore keep the
    // size requested above, and Close leaves the stored placement alone.
    player_ = options.script.empty() && options.screenshot.empty();
    fixedDt_ = static_cast<float>(options.dt);
    // Recording requires options.seed to be set, as it is dereferenced here without a test.
    if (!options.record.empty()) {
        recorder_ = std::make_unique<InputRecorder>(options.record, *options.seed, options.dt);
        if (!recorder_->ok()) return engine::Failure{options.record + ": cannot write the recording"};
        // The input receives a raw pointer while recorder_ keeps ownership, so the observer has to
        // be detached before the recorder is destroyed; FinishRecording does both in that order.
        session_->engine().Get<engine::ControlInput>().SetObserver(recorder_.get());
    }
    window_->SetIcon((session_->assetsDir() / "icon" / "hushed-halls.bmp").string());
    if (auto placement = ReadPlacement(session_->engine().Get<engine::PlayerPrefs>()); placement && player_)
        window_->Place(*placement);
    renderer_ = std::make_unique<engine::UiRenderer>();
    pacer_ = std::make_unique<engine::FramePacer>(window_->refreshRate());
    // Played by hand the frame rate comes first; a script's pictures stay the same run to run.
    dynamicResolution_ = options.dynamicResolution || (options.script.empty() && !options.renderScale);
    // With dynamic resolution also requested, this is only the starting scale: AdaptResolution
    // replaces it after the first drawn frame.
    if (options.renderScale) renderer_->world().SetRenderScale(static_cast<float>(*options.renderScale));
    window_->FeedInto(session_->engine().Get<engine::ControlInput>());
    session_->engine().Get<engine::ControlInput>().keyboard = true;
    // This and the callbacks below capture `this`, so the WindowApp must not be moved once it is
    // open.
    window_->uiTakesPress = [this](float x, float y) {
        return renderer_->adScreen().Covers(x, y) || engine::UIHitTest::WidgetAt(session_->engine(), {x, y});
    };
    window_->onPointerDown = [this](float x, float y, bool mouse) { OnPointerDown(x, y, mouse); };
    window_->onBack = [this] {
        Record("back");
        BackKey::Press(session_->engine());
    };
    window_->onAction = [this](bool click) { OnAction(click); };
    window_->onAppState = [this](bool foreground) { OnAppState(foreground); };
    window_->onFocus = [this](bool focused) { OnFocus(focused); };
    window_->onPause = [this] {
        Record("pause-key");
        BackKey::PauseOrResume(session_->engine());
    };
    // An uncovered window needs repainting even if the game's picture is unchanged, a case where
    // PresentChanges would otherwise draw nothing.
    window_->onExposed = [this] { renderer_->Invalidate(); };
    // Read at the end of Open, so boot and setup time is not passed to the first step as one long
    // frame.
    lastFrame_ = SDL_GetPerformanceCounter();
    return {};
}

// The ad network's screens (consent form, full-screen ad, banners) lie over the game and take the
// tap first; otherwise it presses the topmost button under it. A mouse click that no widget takes
// may capture the cursor for looking (see docs/window.md).
void WindowApp::OnPointerDown(float x, float y, bool mouse) {
    if (const auto tapped = renderer_->adScreen().Tap(x, y); tapped != engine::AdScreen::TapResult::None) {
        RecordTap(tapped);
        return;
    }
    // A widget uses up the press even when it has no button or Press returns false, so clicking a
    // bare panel cannot capture the cursor. Only a press that took effect is recorded.
    if (engine::GameObject* widget = engine::UIHitTest::WidgetAt(session_->engine(), {x, y})) {
        engine::Button* button = engine::UIHitTest::ButtonOf(widget);
        if (button && button->Press()) Record("press " + button->gameObject().Path());
        return;
    }
    if (mouse)
        engine::SdlControlFeed::CaptureCursor(
            session_->engine().Get<engine::ControlInput>(), {x, y},
            {static_cast<float>(window_->width()), static_cast<float>(window_->height())});
}

void WindowApp::OnAction(bool click) {
    Record(click ? "action-click" : "action");
    ActionKey::Press(session_->engine(), click);
}

void WindowApp::Record(std::string_view command) {
    if (recorder_) recorder_->Command(command);
}

// What an ad screen did with a tap, as the script commands that do the same.
void WindowApp::RecordTap(engine::AdScreen::TapResult tapped) {
    using Tap = engine::AdScreen::TapResult;
    switch (tapped) {
        case Tap::None:
        case Tap::Taken:
            break;
        case Tap::Consented:
            Record("consent accept");
            break;
        case Tap::DidNotConsent:
            Record("consent reject");
            break;
        case Tap::ConsentLater:
            Record("consent dismiss");
            break;
        case Tap::AdClosed:
            Record("ad close");
            break;
        // One tap both earns the reward and closes the ad, so playback needs two commands, in this
        // order.
        case Tap::RewardedAndClosed:
            Record("ad reward");
            Record("ad close");
            break;
        case Tap::AdClicked:
            Record("ad click");
            break;
        case Tap::SmallBannerClicked:
            Record("ad click small");
            break;
        case Tap::MediumBannerClicked:
            Record("ad click medium");
            break;
    }
}

engine::Result<> WindowApp::FinishRecording() {
    if (!recorder_) return {};
    session_->engine().Get<engine::ControlInput>().SetObserver(nullptr);
    engine::Result<> finished = recorder_->Finish(session_->engine().activeScene().name());
    recorder_.reset();
    return finished;
}

// The platform's own background and foreground, as a phone sends them when the player takes a
// call or switches apps: not the level's pause (see docs/window.md).
void WindowApp::OnAppState(bool foreground) {
    Record(foreground ? "app foreground" : "app background");
    // Set before PauseSound, which reads it to decide whether the device pauses.
    away_ = !foreground;
    PauseSound();
    if (away_) {
        engine::Device::NotifyAppState(engine::AppState::Background);
        session_->engine().Get<engine::PlayerPrefs>().Save();
    } else {
        lastFrame_ = SDL_GetPerformanceCounter();  // the time away is not a frame
        engine::Device::NotifyAppState(engine::AppState::Foreground);
    }
}

void WindowApp::OnFocus(bool focused) {
    focused_ = focused;
    PauseSound();
}

// Recomputed from both flags on each change, so one event cannot undo the other's pause: a window
// that returns to the foreground without focus stays silent until focus arrives too.
void WindowApp::PauseSound() {
    session_->engine().Get<engine::AudioOutput>().Device().SetPaused(away_ || !focused_);
}

void WindowApp::Close() {
    if (!player_) return;
    const engine::Window::Placement p = window_->placement();
    // Four ints of at most 11 characters, one digit, four spaces and the terminator come to 50
    // bytes, so 96 cannot truncate. The field order must match ReadPlacement.
    char text[96];
    std::snprintf(text, sizeof text, "%d %d %d %d %d", p.x, p.y, p.width, p.height, p.fullscreen ? 1 : 0);
    session_->engine().Get<engine::PlayerPrefs>().SetString(kPlacementKey, text);
}

bool WindowApp::PlayFrame() {
    // While away, the wait of up to 100 ms in the poll keeps the loop from spinning, because the
    // return below skips the pacer.
    if (!window_->PollEvents(away_ ? kAwayWaitMs : 0) || session_->quitRequested()) return false;
    // Tested after polling, since an event handled there may have just changed it.
    if (away_) return true;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // A recorded session steps at the fixed step its playback will use.
    session_->Step(recorder_ ? fixedDt_
                             : static_cast<float>(static_cast<double>(now - lastFrame_) /
                                                  static_cast<double>(SDL_GetPerformanceFrequency())));
    // Called after the step, so commands from this frame's events reach the recorder before the
    // frame is counted.
    if (recorder_) recorder_->FramePlayed();
    // Uses the time read before the step, so the next delta also covers this frame's work and
    // wait.
    lastFrame_ = now;
    ++framesPlayed_;
    if (PresentChanges()) {
        ++framesDrawn_;
        // Measures step, draw and present but not the pacer's wait, which would make a light frame
        // look as slow as a full display interval.
        AdaptResolution(static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - now) /
                                           static_cast<double>(SDL_GetPerformanceFrequency())));
    }
    // Runs for undrawn frames too; otherwise a still menu would step as fast as the processor
    // allows.
    pacer_->Wait();
    return !session_->quitRequested();
}

void WindowApp::AdaptResolution(float frameSeconds) {
    if (dynamicResolution_) renderer_->world().SetRenderScale(scaler_.Update(frameSeconds));
}

void WindowApp::Draw() {
    window_->BeginFrame();
    renderer_->Draw(session_->engine(), window_->width(), window_->height());
}

void WindowApp::Present() {
    Draw();
    window_->EndFrame();
}

bool WindowApp::PresentChanges() {
    window_->BeginFrame();
    // Returning before EndFrame leaves the last presented picture on screen.
    if (!renderer_->DrawChanges(session_->engine(), window_->width(), window_->height())) return false;
    window_->EndFrame();
    return true;
}

std::string WindowApp::Screenshot(const std::string& file) {
    // The back buffer holds the frame just presented only until the next swap: draw it again.
    Draw();
    const engine::Result<> saved = window_->SavePng(file);
    return saved ? std::string() : saved.error();
}

}  // namespace app
