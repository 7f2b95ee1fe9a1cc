#pragma once
// The game's advertising: initialises the ad library, keeps one ad of each of five formats
// (small banner, medium banner, interstitial, rewarded, app-open), shows them when asked,
// reloads them, and reports every step to the debug log and the analytics service.
// Every operation returns at once and does nothing visible before the library is initialised.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/ads/AdLoadingStatus.h"
#include "platform/adclient/AdError.h"
#include "platform/adclient/AppOpenAd.h"
#include "platform/adclient/AppStateEventNotifier.h"
#include "platform/adclient/BannerView.h"
#include "platform/adclient/InitializationStatus.h"
#include "platform/adclient/InterstitialAd.h"
#include "platform/adclient/Reward.h"
#include "platform/adclient/RewardedAd.h"
#include "platform/analyticsclient/AnalyticsEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
}

class AdManager : public engine::Component {
public:
    using RewardUserDelegate = std::function<void()>;
    using ShowCallback = std::function<void(bool)>;

    // ---- fields, in the game's order
    bool isTest = false;

private:
    bool isAdmobInitialized = false;
    bool isAdsPurchased = false;
    bool AppOpenAdShownOnSplash = false;

public:
    std::string SmallBannerAdUnitId;
    std::string MediumBannerAdUnitId;
    std::string AppOpenAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;

private:
    std::string smallBannerAdUnitId;
    std::string mediumBannerAdUnitId;
    std::string appOpenAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::shared_ptr<engine::ads::BannerView> SmallBanner;
    std::shared_ptr<engine::ads::BannerView> MediumBanner;
    std::shared_ptr<engine::ads::AppOpenAd> appOpenAd;
    std::shared_ptr<engine::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
    AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
    AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;
    static inline RewardUserDelegate NotifyReward;

public:
    static inline engine::Ref<AdManager> instance;
    float TimeSinceLastInterstitial = 10.0f;

private:
    bool interstitialShown = false;

public:
    bool CanShowInterstitial = false;
    bool isShowingBanner = false;

private:
    std::chrono::system_clock::time_point AppOpenAdExpireTime;

public:
    bool RequestOpenAppAd = false;

private:
    // Answered once per ShowRewardedAdWithOnShow that reached the library, then forgotten.
    static inline ShowCallback OnRewardShow;

public:
    // The one test device the network should treat as such (32 hexadecimal digits); empty: none.
    std::string TestDeviceId;

    // ---- engine steps
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- reporting
    void LogDebugAndEvent(const std::string& EventName);

    // ---- banners
    void RequestSmallBanner();
    void CreateSmallBannerView();
    void ShowSmallBanner();
    void HideSmallBanner();
    void DestroyAd();
    void RequestMediumBanner();
    void CreateMediumBannerView();
    void ShowMediumBanner();
    void HideMediumBanner();
    void DestroyMediumBannerAd();

    // ---- interstitials
    void LoadInterstitialAd();
    bool IsInterstitialAdAvaialble() const;
    void ShowInterstitalAd();
    void ShowInterstitalAdWithTimeHandling();
    void ShowInterstitalAdWithBool(ShowCallback OnShow = nullptr);
    void HandleInterstitialAdFirebaseEvent();
    void firebaseEventsHandler();

    // ---- app-open ads
    void LoadAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd();
    void showAppOpenAdWithColdStart();

    // ---- rewarded ads
    void LoadRewardedAd();
    bool IsRewardedAdReady() const;
    bool showRewardedAd();
    void ShowRewardedVideoButtonEvent();
    void ShowRewardedAdWithOnShow(ShowCallback OnShow = nullptr);
    void ShowRewardedAdWithDelegate(RewardUserDelegate _delegate);
    void GiveReward();
    void GiveRewardWithDelay();
    void HandleRewardedAdFirebaseEvent();

    static void Describe(engine::TypeInfo<AdManager>& t);

private:
    struct BannerSlot;
    static const BannerSlot kSmallBanner;
    static const BannerSlot kMediumBanner;

    // A callback for the library that reaches this manager only while it lives.
    template <class F>
    auto Guard(F step);

    void ChooseAdUnitIds();
    engine::Coroutine InitializeAdmob();
    void OnAdmobInitialized(const engine::ads::InitializationStatus& status);

    void SendCustomAdEvent(const std::string& EventString);
    void SendAdEvent(engine::analytics::AdAction action, engine::analytics::AdType type, std::string_view placement);
    // A step reported as the ad log line "ZR >> " + text and the custom ad event text.
    void Report(const std::string& text);
    void Report(const std::string& text, engine::analytics::AdAction action, engine::analytics::AdType type,
                std::string_view placement);

    void RequestBanner(const BannerSlot& banner);
    void CreateBannerView(const BannerSlot& banner);
    bool ShowBanner(const BannerSlot& banner);
    bool HideBanner(const BannerSlot& banner);
    void DestroyBanner(const BannerSlot& banner);
    void ListenToAdEvents();
    void ListenToMediumBannerAdEvents();
    void ListenToBannerEvents(const BannerSlot& banner);

    void ShowInterstitial(bool silentDuringCooldown);
    void OnInterstitialLoaded(std::shared_ptr<engine::ads::InterstitialAd> ad,
                              std::optional<engine::ads::AdError> error);
    void ListenToInterstitialEvents();

    void OnAppOpenAdLoaded(std::shared_ptr<engine::ads::AppOpenAd> ad, std::optional<engine::ads::AdError> error);
    void RegisterEventHandlers(const std::shared_ptr<engine::ads::AppOpenAd>& ad);
    void OnAppStateChanged(engine::ads::AppState state);

    bool ShowRewardedVideo();
    void ShowRewardedAd();
    void OnRewardedAdLoaded(std::shared_ptr<engine::ads::RewardedAd> ad, std::optional<engine::ads::AdError> error);
    void ListenToRewardedEvents();
    engine::Coroutine RewardAfterDelay();
    static void RewardTheUser(const engine::ads::Reward& reward);
    static void LogReward(const engine::ads::Reward& reward);
    static void AnswerRewardShow(bool shown);

    int appStateSubscription_ = 0;
};
