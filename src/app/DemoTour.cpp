#include "app/DemoTour.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/GameSession.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace app {
namespace {

// What a player presses, and how long they look at what follows. Full-screen ads close
// themselves (unattended runs), so each press waits until none covers the screen.
struct Beat {
    const char* press;  // null: only watch
    float seconds;
};

constexpr Beat kTour[] = {
    {nullptr, 2.0f},        // splash, then the cold start's app-open ad over the menu
    {"AcceptBtn", 1.5f},    // the privacy notice
    {"SettingsBtn", 2.0f},  // the settings panel, the medium banner beside it
    {"BackBtn", 1.5f},      // back to the menu
    {"PlayBtn", 2.0f},      // the story pages and the mode choice
    {"Mode1btn", 12.0f},    // loading, then the first level of mode 0
    {"PauseBtn", 2.0f},     // the pause panel
    {"ResumeBtn", 4.0f},    // play on a little
    {"PauseBtn", 2.0f},     // paused again
    {"HomeBtn", 4.0f},      // the level ends: home to the menu
};

constexpr float kLongestAdSeconds = 30.0f;

engine::Button* Pressable(engine::Engine& engine, std::string_view name) {
    engine::Button* found = nullptr;
    engine.ForEachObject([&](engine::GameObject& o) {
        if (found || o.destroying() || !o.activeInHierarchy() || o.name != name) return;
        if (auto* button = o.GetComponent<engine::Button>(); button && button->pressable()) found = button;
    });
    return found;
}

}  // namespace

DemoTour::Summary DemoTour::Play(GameSession& session, float dt) {
    long frames = 0;
    std::vector<std::string> scenes;
    auto play = [&](float seconds) {
        for (float t = 0; t < seconds && !session.quitRequested(); t += dt, ++frames) {
            session.Step(dt);
            const std::string& now = session.engine().activeScene().name();
            if (scenes.empty() || scenes.back() != now) scenes.push_back(now);
        }
    };
    int pressed = 0;
    for (const Beat& beat : kTour) {
        if (session.quitRequested()) break;
        for (float waited = 0; engine::ads::AdNetwork::FullScreenAdOnScreen() && waited < kLongestAdSeconds;
             waited += 0.5f)
            play(0.5f);
        if (beat.press) {
            if (engine::Button* button = Pressable(session.engine(), beat.press)) {
                button->Press();
                ++pressed;
            } else {
                engine::Debug::Log(std::string("Demo tour: no ") + beat.press + " to press here; watching on");
            }
        }
        play(beat.seconds);
    }
    int warnings = 0, errors = 0;
    for (const auto& line : session.log().Lines()) {
        warnings += line.level == engine::LogLevel::Warning;
        errors += line.level == engine::LogLevel::Error;
    }
    std::string path;
    for (const std::string& scene : scenes) path += (path.empty() ? "" : " > ") + scene;
    char summary[512];
    std::snprintf(summary, sizeof summary,
                  "Demo tour: %.1f s of game time in %ld frames, %d presses; scenes %s; %zu design events, "
                  "%d warnings, %d errors",
                  static_cast<double>(frames) * dt, frames, pressed, path.c_str(), session.designEvents().size(),
                  warnings, errors);
    return {summary, errors};
}

}  // namespace app
