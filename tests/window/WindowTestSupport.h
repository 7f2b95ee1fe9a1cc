#pragma once
// The real game in a real window on SDL's offscreen driver (no X needed): the test steps it at a
// fixed frame time, acts as a player would, and reads back the picture the player would see.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/WindowApp.h"
#include "game/state/GameManagerScript.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/ConsentForm.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectResolver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "tests/support/NamedObject.h"

namespace app::testing {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    // Pixels in the window rectangle (top-left origin) for which `match(r, g, b)` holds.
    template <class Match>
    int Count(const engine::Rect& area, Match match) const {
        int n = 0;
        for (int y = std::max(0, int(area.min.y)); y < std::min(height, int(area.max.y)); ++y)
            for (int x = std::max(0, int(area.min.x)); x < std::min(width, int(area.max.x)); ++x) {
                const std::uint8_t* p = At(x, y);
                n += match(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    }
    template <class Match>
    int Count(Match match) const {
        return Count(engine::Rect{{0, 0}, {float(width), float(height)}}, match);
    }
    // r + g + b of one pixel.
    int Brightness(int x, int y) const {
        const std::uint8_t* px = At(x, y);
        return px[0] + px[1] + px[2];
    }
    // Mean brightness over a square around (x, y): the film grain, which moves with time, averages out.
    int Mean(int x, int y, int half = 12) const {
        int sum = 0, n = 0;
        for (int j = y - half; j <= y + half; ++j)
            for (int i = x - half; i <= x + half; ++i, ++n) sum += Brightness(i, j);
        return sum / n;
    }
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::temp_directory_path() /
              ("hh-window-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~WindowTest() override {
        if (app) app->session().Quit();
        app.reset();
        std::filesystem::remove_all(dir);
    }

    // Opens the window and boots the game into its splash scene, as `hushed-halls` does.
    void Boot() {
        options.dataDir = (dir / "data").string();
        options.freshData = true;
        app = std::make_unique<WindowApp>();
        const engine::Result<> opened = app->Open(options);
        ASSERT_TRUE(opened) << opened.error();
        session = &app->session();
        window = &app->window();
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            session->Step(1.0f / 60.0f);
            window->PollEvents();
        }
    }
    // Consent given, the cold start's app-open ad closed and the privacy notice accepted: the menu
    // a player sees.
    void ToMainMenu() {
        Boot();
        Seconds(2.6f);
        ASSERT_EQ(engine::ads::ConsentForm::Answer(engine::ads::ConsentChoice::Consent), "");
        ASSERT_EQ(engine::ads::AdNetwork::CloseFullScreenAd(), "");
        Press("AcceptBtn");
        Seconds(1.0f);
    }
    // From the menu into mode 1's first level (or another), as the play button's pages do, until the
    // player has the controls; full-screen ads on the way are closed as a player closes them.
    void PlayFirstLevel(int mode = 1, int level = 0) {
        ToMainMenu();
        GameManagerScript* state = GameManagerScript::instance.Get();
        ASSERT_TRUE(state);
        state->CurrentMode = mode;
        state->CurrentLevel = level;
        session->engine().LoadScene("Loading");
        // The level is read on the loading thread, in the machine's time, not the game's.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (session->engine().activeScene().name() != "GamePlay" && std::chrono::steady_clock::now() < until) {
            Seconds(0.1f);
            CloseAds();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        for (int i = 0; i < 300 && !Active("PlayerControls"); ++i) {
            Seconds(0.1f);
            CloseAds();
        }
        ASSERT_TRUE(Active("PlayerControls"))
            << "the player has the controls; scene " << session->engine().activeScene().name();
        Draw();  // lays the canvas out in the window, as every frame of the game does
    }
    void CloseAds() {
        while (engine::ads::AdNetwork::FullScreenAdOnScreen()) engine::ads::AdNetwork::CloseFullScreenAd();
    }
    bool Active(std::string_view name) {
        auto found = engine::ObjectResolver::InLoadedScenes(session->engine(), name);
        return found && (*found)->activeInHierarchy();
    }
    engine::GameObject& Object(std::string_view name) { return testsupport::NamedObject(session->engine(), name); }
    void Press(std::string_view name) {
        auto* button = Object(name).GetComponent<engine::Button>();
        ASSERT_TRUE(button && button->Press()) << name;
    }
    Picture Draw() {
        app->Draw();
        return {window->width(), window->height(), window->ReadPixels()};
    }

    std::filesystem::path dir;
    CommandLine options;
    std::unique_ptr<WindowApp> app;
    GameSession* session = nullptr;
    engine::Window* window = nullptr;
    static inline int counter = 0;
};

}  // namespace app::testing
