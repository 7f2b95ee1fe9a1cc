// Show and hide calls of the initialised ad manager, which report their steps and hand over to the
// ad library. Goal: at most 5 µs median per call.
//
// The first argument picks the call; the second says whether the analytics manager is there, in
// which case every custom ad event is one design event through the real analytics client (a
// durable journal copy each; the end of each frame moves them into SQLite, outside the timing). Without it the figure
// is the manager's own work: the log lines, the analytics ad event where the step has one, and the library call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "game/ads/AdManager.h"
#include "game/state/Constants.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/analyticsclient/AnalyticsClient.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sceneio/SceneFiles.h"

namespace {

enum Call { ShowMediumBanner, HideMediumBanner, ShowInterstitalAdDuringCooldown, HideSmallBanner };

void AdShowCall(benchmark::State& state) {
    const BenchFolder folder("hh-bench-ads");
    const std::filesystem::path& dir = folder.path();
    engine::Device::SetDataDir(dir);
    engine::analytics::AnalyticsClient::ResetInstance();
    engine::ads::AdNetwork::Reset();
    {
        engine::Engine engine{std::make_unique<engine::SceneFiles>()};
        engine.Get<Constants>().ShownOpenAd = true;  // no app-open ad covering the screen
        engine.Get<engine::PlayerPrefs>().Open(dir / "prefs.json");
        engine.AddHook(engine::FramePhase::FrameStart,
                       [&engine](float dt) { engine::ads::AdNetwork::Pump(engine.time().unscaledTime + dt); });
        const std::string analytics = state.range(1) ? R"({ "name": "AnalyticsAdsManager", "components": [
            { "type": "AnalyticsAdsManager", "GameAnalyticsIntegrated": false } ] },)"
                                                     : "";
        if (engine::Result<> loaded = engine.LoadSceneFromText("Splash", R"({ "objects": [ )" + analytics +
                                                                             R"({ "name": "AdManager", "components": [
                { "type": "AdManager", "isTest": true } ] } ] })");
            !loaded) {
            state.SkipWithError(loaded.error().c_str());
            return;
        }
        for (int i = 0; i < 180; ++i) engine.Step(1.0f / 60);
        AdManager& ads = *AdManager::instance;
        if (state.range(0) == ShowInterstitalAdDuringCooldown) ads.ShowInterstitalAd();

        long calls = 0;
        for (auto _ : state) {
            if (++calls % 16 == 0) {  // the end of a busy frame
                state.PauseTiming();
                engine::analytics::AnalyticsClient::Instance().Flush();
                state.ResumeTiming();
            }
            switch (state.range(0)) {
                case ShowMediumBanner:
                    ads.ShowMediumBanner();
                    break;
                case HideMediumBanner:
                    ads.HideMediumBanner();
                    break;
                case ShowInterstitalAdDuringCooldown:
                    ads.ShowInterstitalAd();
                    break;
                case HideSmallBanner:
                    ads.HideSmallBanner();
                    break;
            }
        }
    }
    engine::ads::AdNetwork::Reset();
    engine::analytics::AnalyticsClient::ResetInstance();
    engine::Device::SetDataDir({});
}

}  // namespace

BENCHMARK(AdShowCall)
    ->ArgNames({"call", "analytics"})
    ->ArgsProduct({{ShowMediumBanner, HideMediumBanner, ShowInterstitalAdDuringCooldown, HideSmallBanner}, {1, 0}})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
