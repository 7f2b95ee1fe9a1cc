#pragma once
// The simulated ad network behind the SDK classes, and the engine's handle on it.
//
// The engine calls Pump once per frame, at the start of the frame after platform events; every
// library callback (completions, ad events, app-state notifications) is queued and runs there,
// on the frame thread, never inside the call that caused it. Latencies are measured on the
// clock passed to Pump; between pumps "now" is the time of the last pump.
//
// The renderer and the scenario runner read what is on screen here and act on it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/adclient/AdError.h"
#include "platform/adclient/AdFormat.h"
#include "platform/adclient/AdSize.h"
#include "platform/adclient/RequestConfiguration.h"
#include "platform/adclient/ResponseInfo.h"
#include "platform/adclient/SimulatorSettings.h"

namespace engine::ads {

class AdRequest;
class BannerView;
class FullScreenAd;

class AdNetwork {
public:
    // What the network answers to one load; decided when the request is made.
    struct LoadResult {
        std::optional<AdError> error;
        std::optional<ResponseInfo> response;
        AdUnitSettings unit;
        bool failsToShow = false;
    };

    // One load request as the network saw it, oldest first; for tests and the scenario runner.
    struct LoadRecord {
        AdFormat format;
        std::string adUnitId;
        std::vector<std::string> keywords;
    };

    static void Pump(double unscaledNowSeconds);

    // Replaces the settings (and reseeds); what is loaded or on screen stays.
    static void Configure(SimulatorSettings settings);
    // Loads and applies a settings file; returns an error naming the file and field, or "".
    static Result<> ConfigureFromFile(const std::filesystem::path& file);
    static const SimulatorSettings& Settings();
    // Back to a fresh network with default settings: queue, screen, consent and history cleared.
    static void Reset();

    // The display the ads are laid out on.
    static void SetDensity(float pixelsPerDp);  // default 2.75
    static float Density();
    static void SetScreenSizeInPixels(float width, float height);  // default 2400 x 1080
    static float ScreenWidthInPixels();
    static float ScreenHeightInPixels();

    // Screen state.
    static const FullScreenAd* FullScreenAdOnScreen();        // null when none is shown
    static std::span<const BannerView* const> BannerViews();  // live views, oldest first
    static const BannerView* FindBanner(AdSize size);         // the newest live view of that size, or null
    static bool ConsentFormOnScreen();
    static const std::vector<LoadRecord>& LoadRequests();

    // Scenario operations on the full-screen ad now shown; each returns "" when done, else why not.
    static std::string CloseFullScreenAd();
    static std::string ClickFullScreenAd();
    static std::string GrantReward();  // rewarded only, once; the reward callback comes before closed
    // Clicks a shown, loaded banner of that size: clicked, content opened, content closed.
    static std::string ClickBanner(AdSize size);

private:
    friend class AdHandle;
    friend class AppStateEventNotifier;
    friend class BannerView;
    friend class ConsentForm;
    friend class ConsentInformation;
    friend class FullScreenAd;
    friend class MobileAds;

    static double Now();
    static void Post(double delaySeconds, std::function<void()> callback);
    // Rolls the outcome of a load and delivers it after the simulated latency.
    static void ScheduleLoad(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                             std::function<void(LoadResult)> done);
    static RequestConfiguration& CurrentRequestConfiguration();
    static void AddBanner(BannerView* view);
    static void RemoveBanner(const BannerView* view);
    // The network holds the ad on screen, so it stays up even when the app lets go of it.
    static const std::shared_ptr<FullScreenAd>& HeldFullScreenAd();
    static void SetFullScreenAdOnScreen(std::shared_ptr<FullScreenAd> ad);
    static void SetConsentFormOnScreen(bool shown);
};

}  // namespace engine::ads
