#pragma once
// The game's advertising: initialises the ad library, keeps one ad of each of five formats
// (small banner, medium banner, interstitial, rewarded, app-open), shows them when asked,
// reloads them, and reports every step to the debug log and the analytics service.
// Every operation returns at once and does nothing visible before the library is initialised.
//
// The ad library's types are only named here; AdManager.cpp is the one file that uses them.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/ads/AdLoadingStatus.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
template <class T>
class TypeInfo;
namespace ads {
class AppOpenAd;
class BannerView;
class InterstitialAd;
class RewardedAd;
struct InitializationStatus;
struct Reward;
enum class AppState;
}  // namespace ads
namespace analytics {
enum class AdAction;
enum class AdType;
}  // namespace analytics
}  // namespace engine

class AdManager : public engine::Component {
public:
    using RewardUserDelegate = std::function<void()>;
    using ShowCallback = std::function<void(bool)>;

    // ---- scene settings (registered in this order)
    bool isTest = false;
    std::string SmallBannerAdUnitId;
    std::string MediumBannerAdUnitId;
    std::string AppOpenAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    float TimeSinceLastInterstitial = 10.0f;  // what is left of the interstitial cooldown
    bool CanShowInterstitial = false;
    bool RequestOpenAppAd = false;
    // The one test device the network should treat as such (32 hexadecimal digits); empty: none.
    std::string TestDeviceId;

    // ---- state others read
    static inline engine::Ref<AdManager> instance;
    bool isShowingBanner = false;

    // ---- engine steps
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Whether a full-screen ad (interstitial, rewarded, app-open) covers the game now.
    static bool FullScreenAdShown();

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
    // ---- progress
    bool isAdmobInitialized = false;
    bool isAdsPurchased = false;  // ads removed by a purchase; nothing reads or sets it yet
    bool AppOpenAdShownOnSplash = false;
    bool interstitialShown = false;  // the interstitial cooldown runs
    int appStateSubscription_ = 0;

    // ---- the effective ad unit ids, chosen at creation
    std::string smallBannerAdUnitId;
    std::string mediumBannerAdUnitId;
    std::string appOpenAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;

    // ---- the ads held, and what is known about them
    std::shared_ptr<engine::ads::BannerView> SmallBanner;
    std::shared_ptr<engine::ads::BannerView> MediumBanner;
    std::shared_ptr<engine::ads::AppOpenAd> appOpenAd;
    std::shared_ptr<engine::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
    AdLoadingStatus iAdStatus = AdLoadingStatus::NotLoaded;
    AdLoadingStatus rAdStatus = AdLoadingStatus::NotLoaded;
    std::chrono::system_clock::time_point AppOpenAdExpireTime;

    // ---- class-wide rewarded callbacks; dropped with the surviving manager
    static inline RewardUserDelegate NotifyReward;
    static inline ShowCallback OnRewardShow;  // answered true whenever a rewarded ad closes

    // ---- what tells the formats apart (AdManager.cpp)
    struct BannerSlot;
    static const BannerSlot kSmallBanner;
    static const BannerSlot kMediumBanner;
    template <class Ad>
    struct FullScreenSlot;
    static const FullScreenSlot<engine::ads::InterstitialAd> kInterstitial;
    static const FullScreenSlot<engine::ads::AppOpenAd> kAppOpen;
    static const FullScreenSlot<engine::ads::RewardedAd> kRewarded;

    // A callback for the library that reaches this manager only while it lives.
    template <class F>
    auto Guard(F step);

    void ChooseAdUnitIds();
    engine::Coroutine InitializeAdmob();
    void OnAdmobInitialized(const engine::ads::InitializationStatus& status);

    void SendCustomAdEvent(const std::string& EventString);
    // A step reported as the ad log line "ZR >> " + text and the custom ad event text.
    void Report(const std::string& text);
    // The same, followed by the analytics ad event.
    void Report(const std::string& text, engine::analytics::AdAction action, engine::analytics::AdType type,
                std::string_view placement);

    // The one way both banners request, create, show, hide, destroy and listen.
    void RequestBanner(const BannerSlot& banner);
    void CreateBannerView(const BannerSlot& banner);
    bool ShowBanner(const BannerSlot& banner);
    bool HideBanner(const BannerSlot& banner);
    void DestroyBanner(const BannerSlot& banner);
    void ListenToAdEvents();
    void ListenToMediumBannerAdEvents();
    void ListenToBannerEvents(const BannerSlot& banner);

    // The one way the three full-screen formats load, hold, listen and show.
    template <class Ad>
    void LoadFullScreen(const FullScreenSlot<Ad>& slot);
    template <class Ad>
    bool LoadRefused(const FullScreenSlot<Ad>& slot) const;
    template <class Ad>
    void OnFullScreenLoaded(const FullScreenSlot<Ad>& slot, std::shared_ptr<Ad> ad, bool failed,
                            const std::string& errorText);
    template <class Ad>
    void ListenToFullScreenEvents(const FullScreenSlot<Ad>& slot);
    template <class Ad>
    void SetStatus(const FullScreenSlot<Ad>& slot, AdLoadingStatus status);
    template <class Ad>
    bool ReportShowable(const FullScreenSlot<Ad>& slot);

    void ShowInterstitial(bool silentDuringCooldown);
    void StartAppOpenLifetime();
    void OnAppStateChanged(engine::ads::AppState state);

    bool ShowRewardedVideo();
    void ShowRewardedAd();
    engine::Coroutine RewardAfterDelay();
    static void RewardTheUser(const engine::ads::Reward& reward);
    static void LogReward(const engine::ads::Reward& reward);
};
