#pragma once
// A fresh simulated network with fixed latencies, driven by a fixed 1/60 s step like the
// headless runner, and a recorder for the order in which callbacks arrive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/ConsentInformation.h"
#include "platform/adclient/SimulatorSettings.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"

namespace engine::ads::testing {

inline constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kTestAppOpen = "ca-app-pub-3940256099942544/3419835294";

class AdClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The consent module remembers its status in the preferences: a private file per test.
        std::filesystem::remove_all(prefsDir);
        prefs().Open(prefsDir / "prefs.json");
        AdNetwork::Reset();
        ConsentInformation::RememberIn(&prefs());
        Device::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        settings.initLatencySeconds = 0.6;
        settings.loadLatencySeconds = {0.5, 0.5};
        settings.loadTimeoutSeconds = 8;
        settings.autoCloseSeconds = 0;
        Apply();
    }
    void TearDown() override {
        AdNetwork::Reset();
        Device::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        std::filesystem::remove_all(prefsDir);
    }

    const std::filesystem::path prefsDir =
        std::filesystem::temp_directory_path() / ("hh-adclient-" + std::to_string(::getpid()));

    PlayerPrefs& prefs() { return engine.Get<PlayerPrefs>(); }
    void Apply() { AdNetwork::Configure(settings); }

    // Runs frames of 1/60 s, pumping at the start of each, until `seconds` have passed.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            now += 1.0 / 60;
            AdNetwork::Pump(now);
        }
    }
    void Frame() { Run(1.0 / 60); }

    Engine engine;  // whose preferences the consent module remembers its status in
    SimulatorSettings settings;
    double now = 0;
    std::vector<std::string> calls;  // what arrived, in order
};

}  // namespace engine::ads::testing
