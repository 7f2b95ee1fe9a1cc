/*
 * Gives each game test its own data folder and points the process-wide device, consent and
 * analytics state at it, then undoes this in the destructor. Design events sent to the analytics
 * client are gathered in a list that tests can read.
 */
#pragma once
// Game components in a fresh engine, with a private data folder and a fresh analytics client.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/adclient/ConsentInformation.h"
#include "platform/analyticsclient/AnalyticsClient.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/platform/core/EngineTestSupport.h"

namespace game::testing {

class GameTest : public engine::testing::EngineTest {
protected:
    GameTest() {
        // The process id separates programs running at once and the counter the tests within one,
        // so names end in -0, -1 and so on.
        dataDir = std::filesystem::temp_directory_path() /
                  ("hh-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir);
        engine::Device::SetDataDir(dataDir);
        prefs().Open(dataDir / "prefs.json");
        engine::ads::ConsentInformation::RememberIn(&prefs());
        // Must come before the listener is added, which would otherwise sit on the old instance.
        engine::analytics::AnalyticsClient::ResetInstance();
        listener = engine::analytics::AnalyticsClient::Instance().AddEventListener(
            [this](const engine::analytics::AnalyticsEvent& e) { events.push_back(e.eventId); });
    }
    // The listener captures this fixture and the consent store holds a pointer to the engine's
    // preferences, so both are detached while fixture and engine still exist.
    ~GameTest() override {
        engine::analytics::AnalyticsClient::Instance().RemoveEventListener(listener);
        engine::analytics::AnalyticsClient::ResetInstance();
        engine::ads::ConsentInformation::RememberIn(nullptr);
        engine::Device::SetDataDir({});
        std::filesystem::remove_all(dataDir);
    }

    engine::PlayerPrefs& prefs() { return engine.Get<engine::PlayerPrefs>(); }

    std::filesystem::path dataDir;
    std::vector<std::string> events;  // design event ids that reached the library
    int listener = 0;
    static inline int counter = 0;
};

}  // namespace game::testing
