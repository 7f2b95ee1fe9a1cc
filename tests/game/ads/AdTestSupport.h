#pragma once
// The ad manager in a fresh engine over a fresh simulated network with fixed latencies, pumped at
// the start of every frame as the game pumps it, and one timeline of what reached the three
// channels: log lines as written, "event NAME" for design events, "ad ACTION TYPE PLACEMENT"
// for analytics ad events.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/AdManager.h"
#include "game/state/Constants.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/FullScreenAd.h"
#include "platform/adclient/SimulatorSettings.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {

inline constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kTestAppOpen = "ca-app-pub-3940256099942544/3419835294";
inline constexpr const char* kDeviceId = "6A1F0C9E2B7D4E3F8A5C1B9D0E7F2A4C";
// The AdManager's fields as the splash scene gives them.
inline constexpr const char* kSplashFields =
    R"("isTest": true, "TimeSinceLastInterstitial": 10, "TestDeviceId": "6A1F0C9E2B7D4E3F8A5C1B9D0E7F2A4C")";

// An ad log line as the manager writes it.
inline std::string Ad(std::string_view text) {
    return "<b><color=green>" + std::string(text) + "</color></b>";
}

class Timeline final : public engine::LogSink {
public:
    Timeline() { engine::Debug::AddSink(this); }
    ~Timeline() override { engine::Debug::RemoveSink(this); }
    void Write(engine::LogLevel, std::string_view text) override { entries.emplace_back(text); }
    std::vector<std::string> entries;
};

class AdManagerTest : public GameTest {
protected:
    AdManagerTest() {
        using engine::ads::AdNetwork;
        AdNetwork::Reset();
        engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::Device::SetClock([this] { return clock; });
        settings.initLatencySeconds = 0.6;
        settings.loadLatencySeconds = {0.5, 0.5};
        settings.autoCloseSeconds = 0;
        Apply();
        engine.AddHook(engine::FramePhase::FrameStart,
                       [this](float dt) { AdNetwork::Pump(engine.time().unscaledTime + dt); });
        adListener = engine::analytics::AnalyticsClient::Instance().AddEventListener(
            [this](const engine::analytics::AnalyticsEvent& e) {
                using engine::analytics::AnalyticsEvent;
                if (e.category == AnalyticsEvent::Category::Design)
                    timeline.entries.push_back("event " + e.eventId);
                else
                    timeline.entries.push_back("ad " + std::string(AdActionName(e.action)) + " " +
                                               std::string(AdTypeName(e.adType)) + " " + e.placement);
            });
    }
    ~AdManagerTest() override {
        engine.Shutdown();  // quit and destruction steps, as at the end of a run
        engine::analytics::AnalyticsClient::Instance().RemoveEventListener(adListener);
        engine::ads::AdNetwork::Reset();
        engine::Device::SetClock(nullptr);
        engine::Device::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    void Apply() { engine::ads::AdNetwork::Configure(settings); }
    engine::ads::AdUnitSettings& Unit(const char* id) { return settings.adUnits[id]; }

    // The splash's managers; `fields` are the AdManager's scene fields.
    void Boot(std::string_view fields = kSplashFields, bool withAnalytics = true) {
        const std::string analytics = withAnalytics ? R"({ "name": "AnalyticsAdsManager", "components": [
            { "type": "AnalyticsAdsManager", "GameAnalyticsIntegrated": false } ] },)"
                                                    : "";
        Load(R"({ "objects": [ )" + analytics + R"({ "name": "AdManager", "components": [ { "type": "AdManager", )" +
                 std::string(fields) + R"( } ] } ] })",
             "Splash");
    }
    // Boots and runs until the five formats have loaded. Unless told otherwise the cold-start
    // app-open ad counts as already shown, so that no full-screen ad is up.
    void BootLoaded(std::string_view fields = kSplashFields, bool coldStartDone = true) {
        engine.Get<Constants>().ShownOpenAd = coldStartDone;
        Boot(fields);
        Run(2.0);
        ASSERT_TRUE(log.Contains("Change State"));
    }
    AdManager& Ads() { return *AdManager::instance; }

    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    std::size_t Mark() const { return timeline.entries.size(); }
    std::vector<std::string> Since(std::size_t mark) const {
        return {timeline.entries.begin() + static_cast<std::ptrdiff_t>(mark), timeline.entries.end()};
    }
    int Count(std::string_view entry) const {
        return static_cast<int>(std::count(timeline.entries.begin(), timeline.entries.end(), entry));
    }

    static const engine::ads::FullScreenAd* OnScreen() { return engine::ads::AdNetwork::FullScreenAdOnScreen(); }
    static engine::ads::AdFormat OnScreenFormat() { return OnScreen()->GetFormat(); }
    static std::size_t LoadsOf(std::string_view unit) {
        std::size_t n = 0;
        for (const auto& load : engine::ads::AdNetwork::LoadRequests()) n += load.adUnitId == unit;
        return n;
    }
    static void Close() { ASSERT_EQ(engine::ads::AdNetwork::CloseFullScreenAd(), ""); }

    engine::ads::SimulatorSettings settings;
    std::chrono::system_clock::time_point clock =
        std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50);
    Timeline timeline;
    int adListener = 0;
};

}  // namespace game::testing
