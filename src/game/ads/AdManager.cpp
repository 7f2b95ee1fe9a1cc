#include "game/ads/AdManager.h"

#include <charconv>
#include <climits>
#include <utility>

#include "game/analytics/AnalyticsAdsManager.h"
#include "game/state/Constants.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/AdRequest.h"
#include "platform/adclient/MobileAds.h"
#include "platform/adclient/RequestConfiguration.h"
#include "platform/analyticsclient/AnalyticsClient.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectQueries.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflect/TypeInfo.h"

HH_REGISTER_COMPONENT(AdManager);

using engine::Debug;
using engine::analytics::AdAction;
using engine::analytics::AdType;
namespace ads = engine::ads;

namespace {

// The network's published sample units; every build that is not a store release uses them.
constexpr const char* kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestAppOpenUnit = "ca-app-pub-3940256099942544/3419835294";
constexpr const char* kTestInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewardedUnit = "ca-app-pub-3940256099942544/5224354917";

constexpr float kInterstitialCooldownSeconds = 10.0f;
constexpr auto kAppOpenAdLifetime = std::chrono::hours(4);

std::string Step(std::string_view word, std::string_view step) {
    std::string text = "Admob:";
    text.append(word).append(":").append(step);
    return text;
}

// At most 7 significant digits, no trailing zeros: 840, 131.25.
std::string PixelText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// The shortest text that reads back as the same number: 10, 2.5.
std::string NumberText(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string PaidText(std::string_view prefix, const ads::AdValue& value) {
    std::string text(prefix);
    text.append(" ").append(std::to_string(value.valueMicros)).append(" ").append(value.currencyCode).append(".");
    return text;
}

std::string ResponseText(const ads::AdHandle& ad) {
    return ad.GetResponseInfo() ? ad.GetResponseInfo()->ToString() : std::string();
}

std::string ErrorText(const std::optional<ads::AdError>& error) {
    return error ? error->ToString() : std::string();
}

bool NetworkCheck() {
    return engine::Device::NetworkReachable();
}

// One full-screen ad is on screen at a time, so a show that would collide with another
// counts as not available rather than being reported as shown and then refused.
bool Showable(const std::shared_ptr<ads::FullScreenAd>& ad) {
    return ad && ad->CanShowAd() && !ads::AdNetwork::FullScreenAdOnScreen();
}

bool OnScreen(const std::shared_ptr<ads::FullScreenAd>& ad) {
    return ad && ads::AdNetwork::FullScreenAdOnScreen() == ad.get();
}

// A held ad the library will no longer show (expired, or spent without reaching the screen)
// would otherwise block every reload for the rest of the process.
bool Spent(const std::shared_ptr<ads::FullScreenAd>& ad) {
    return ad && !ad->CanShowAd() && !OnScreen(ad);
}

// One load at a time; the held ad is kept while it is on screen or can still be shown.
bool LoadRefused(AdLoadingStatus status, const std::shared_ptr<ads::FullScreenAd>& held) {
    return status == AdLoadingStatus::Loading || OnScreen(held) || (status == AdLoadingStatus::Loaded && !Spent(held));
}

void CountAdShown(std::string_view key, std::string_view first, std::string_view everyFifth) {
    const int count = engine::PlayerPrefs::GetInt(key, 0);
    const long long next = static_cast<long long>(count) + 1;
    if (count == 0)
        Debug::Log(first);
    else if (next % 5 == 0)
        Debug::Log(everyFifth);
    // A hand-edited preferences file must not overflow the counter.
    engine::PlayerPrefs::SetInt(key, next > INT_MAX ? INT_MAX : static_cast<int>(next));
    engine::PlayerPrefs::Save();
}

template <class Ad>
void Drop(std::shared_ptr<Ad>& ad) {
    ad->Destroy();
    ad.reset();
}

}  // namespace

// What tells the two banners apart.
struct AdManager::BannerSlot {
    std::shared_ptr<ads::BannerView> AdManager::*view;
    std::string AdManager::*adUnitId;
    ads::AdSize size;
    ads::AdPosition position;
    const char* keyword;
    const char* word;         // format word and placement
    bool analyticsOnRequest;  // the load request also goes out as an analytics ad event
    bool eventOnLoadFailure;  // a failed load also goes out as a custom ad event
    void (AdManager::*request)();
    void (AdManager::*create)();
    void (AdManager::*listen)();
    void (AdManager::*hide)();
};

const AdManager::BannerSlot AdManager::kSmallBanner{.view = &AdManager::SmallBanner,
                                                    .adUnitId = &AdManager::smallBannerAdUnitId,
                                                    .size = ads::kBanner,
                                                    .position = ads::AdPosition::Top,
                                                    .keyword = "admob:smallbanner",
                                                    .word = "SmallBanner",
                                                    .analyticsOnRequest = true,
                                                    .eventOnLoadFailure = true,
                                                    .request = &AdManager::RequestSmallBanner,
                                                    .create = &AdManager::CreateSmallBannerView,
                                                    .listen = &AdManager::ListenToAdEvents,
                                                    .hide = &AdManager::HideSmallBanner};

const AdManager::BannerSlot AdManager::kMediumBanner{.view = &AdManager::MediumBanner,
                                                     .adUnitId = &AdManager::mediumBannerAdUnitId,
                                                     .size = ads::kMediumRectangle,
                                                     .position = ads::AdPosition::BottomLeft,
                                                     .keyword = "ZR>>admob:mediumbanner",
                                                     .word = "MediumBanner",
                                                     .analyticsOnRequest = false,
                                                     .eventOnLoadFailure = false,
                                                     .request = &AdManager::RequestMediumBanner,
                                                     .create = &AdManager::CreateMediumBannerView,
                                                     .listen = &AdManager::ListenToMediumBannerAdEvents,
                                                     .hide = &AdManager::HideMediumBanner};

void AdManager::Describe(engine::TypeInfo<AdManager>& t) {
    t.field("isTest", &AdManager::isTest)
        .field("SmallBannerAdUnitId", &AdManager::SmallBannerAdUnitId)
        .field("MediumBannerAdUnitId", &AdManager::MediumBannerAdUnitId)
        .field("AppOpenAdUnitId", &AdManager::AppOpenAdUnitId)
        .field("InterstitialAdUnitId", &AdManager::InterstitialAdUnitId)
        .field("RewardedAdUnitId", &AdManager::RewardedAdUnitId)
        .field("TimeSinceLastInterstitial", &AdManager::TimeSinceLastInterstitial)
        .field("CanShowInterstitial", &AdManager::CanShowInterstitial)
        .field("RequestOpenAppAd", &AdManager::RequestOpenAppAd)
        .field("TestDeviceId", &AdManager::TestDeviceId)
        .method("LogDebugAndEvent", &AdManager::LogDebugAndEvent)
        .method("RequestSmallBanner", &AdManager::RequestSmallBanner)
        .method("CreateSmallBannerView", &AdManager::CreateSmallBannerView)
        .method("ShowSmallBanner", &AdManager::ShowSmallBanner)
        .method("HideSmallBanner", &AdManager::HideSmallBanner)
        .method("DestroyAd", &AdManager::DestroyAd)
        .method("RequestMediumBanner", &AdManager::RequestMediumBanner)
        .method("CreateMediumBannerView", &AdManager::CreateMediumBannerView)
        .method("ShowMediumBanner", &AdManager::ShowMediumBanner)
        .method("HideMediumBanner", &AdManager::HideMediumBanner)
        .method("DestroyMediumBannerAd", &AdManager::DestroyMediumBannerAd)
        .method("LoadInterstitialAd", &AdManager::LoadInterstitialAd)
        .method("ShowInterstitalAd", &AdManager::ShowInterstitalAd)
        .method("ShowInterstitalAdWithTimeHandling", &AdManager::ShowInterstitalAdWithTimeHandling)
        .method("HandleInterstitialAdFirebaseEvent", &AdManager::HandleInterstitialAdFirebaseEvent)
        .method("firebaseEventsHandler", &AdManager::firebaseEventsHandler)
        .method("LoadAppOpenAd", &AdManager::LoadAppOpenAd)
        .method("ShowAppOpenAd", &AdManager::ShowAppOpenAd)
        .method("showAppOpenAdWithColdStart", &AdManager::showAppOpenAdWithColdStart)
        .method("LoadRewardedAd", &AdManager::LoadRewardedAd)
        .method("ShowRewardedVideoButtonEvent", &AdManager::ShowRewardedVideoButtonEvent)
        .method("GiveReward", &AdManager::GiveReward)
        .method("GiveRewardWithDelay", &AdManager::GiveRewardWithDelay)
        .method("HandleRewardedAdFirebaseEvent", &AdManager::HandleRewardedAdFirebaseEvent);
}

template <class F>
auto AdManager::Guard(F step) {
    return [self = engine::Ref<AdManager>(this), step = std::move(step)](auto&&... args) {
        if (AdManager* manager = self.Get()) step(*manager, std::forward<decltype(args)>(args)...);
    };
}

// ---- lifecycle -------------------------------------------------------------------------------

void AdManager::Awake() {
    if (instance && instance.Get() != this)
        engine::Destroy(gameObject());
    else
        instance = this;
    engine::DontDestroyOnLoad(gameObject());
    ChooseAdUnitIds();
    appStateSubscription_ = ads::AppStateEventNotifier::Subscribe(
        Guard([](AdManager& m, ads::AppState state) { m.OnAppStateChanged(state); }));
}

void AdManager::ChooseAdUnitIds() {
    if (isTest) {
        smallBannerAdUnitId = kTestBannerUnit;
        mediumBannerAdUnitId = kTestBannerUnit;
        appOpenAdUnitId = kTestAppOpenUnit;
        interstitialAdUnitId = kTestInterstitialUnit;
        rewardedAdUnitId = kTestRewardedUnit;
        return;
    }
    smallBannerAdUnitId = SmallBannerAdUnitId;
    mediumBannerAdUnitId = MediumBannerAdUnitId;
    appOpenAdUnitId = AppOpenAdUnitId;
    interstitialAdUnitId = InterstitialAdUnitId;
    rewardedAdUnitId = RewardedAdUnitId;
    const std::pair<const char*, const std::string*> settings[] = {{"SmallBannerAdUnitId", &SmallBannerAdUnitId},
                                                                   {"MediumBannerAdUnitId", &MediumBannerAdUnitId},
                                                                   {"AppOpenAdUnitId", &AppOpenAdUnitId},
                                                                   {"InterstitialAdUnitId", &InterstitialAdUnitId},
                                                                   {"RewardedAdUnitId", &RewardedAdUnitId}};
    for (const auto& [field, id] : settings)
        if (id->empty())
            Debug::LogWarning("AdManager on '" + gameObject().Path() + "': " + field +
                              " is empty and isTest is off, so that format's loads will fail");
}

void AdManager::Start() {
    StartCoroutine(InitializeAdmob());
}

engine::Coroutine AdManager::InitializeAdmob() {
    co_await engine::WaitForSeconds{0.5f};
    Debug::Log("ZR >> Admob:Initialize Admob");
    ads::MobileAds::Initialize(
        Guard([](AdManager& m, const ads::InitializationStatus& status) { m.OnAdmobInitialized(status); }));
}

void AdManager::OnAdmobInitialized(const ads::InitializationStatus&) {
    ads::RequestConfiguration configuration;
    if (!TestDeviceId.empty()) configuration.testDeviceIds.push_back(TestDeviceId);
    ads::MobileAds::SetRequestConfiguration(std::move(configuration));
    Report("Admob:Initialized");
    Debug::Log("ZR >> Admob:Initialized already Admob");
    isAdmobInitialized = true;
    LoadAppOpenAd();
    RequestSmallBanner();
    RequestMediumBanner();
    LoadInterstitialAd();
    LoadRewardedAd();
    Debug::Log("Change State");
}

// The interstitial cooldown counts game time, so it stands still while the game is paused.
void AdManager::Update() {
    if (!interstitialShown) return;
    TimeSinceLastInterstitial -= engine::Time::deltaTime;
    if (TimeSinceLastInterstitial <= 0.0f) {
        interstitialShown = false;
        TimeSinceLastInterstitial = kInterstitialCooldownSeconds;
    }
}

void AdManager::OnDestroy() {
    ads::AppStateEventNotifier::Unsubscribe(appStateSubscription_);
    if (instance.Get() == this) {
        // The class-wide callbacks may hold game objects; they go with the manager they belong to.
        NotifyReward = nullptr;
        OnRewardShow = nullptr;
    }
}

// ---- reporting -------------------------------------------------------------------------------

void AdManager::LogDebugAndEvent(const std::string& EventName) {
    Debug::Log("<b><color=green>" + EventName + "</color></b>");
}

void AdManager::SendCustomAdEvent(const std::string& EventString) {
    if (AnalyticsAdsManager* analytics = AnalyticsAdsManager::instance.Get())
        analytics->SendDesignEvent("GA_" + EventString);
}

void AdManager::SendAdEvent(AdAction action, AdType type, std::string_view placement) {
    engine::analytics::AnalyticsClient::Instance().SendAdEvent(action, type, "Admob", placement);
}

void AdManager::Report(const std::string& text) {
    LogDebugAndEvent("ZR >> " + text);
    SendCustomAdEvent(text);
}

void AdManager::Report(const std::string& text, AdAction action, AdType type, std::string_view placement) {
    Report(text);
    SendAdEvent(action, type, placement);
}

// ---- banners ---------------------------------------------------------------------------------

void AdManager::RequestSmallBanner() {
    Debug::Log("ZR >> Admob:Request: Small Banner");
    RequestBanner(kSmallBanner);
}

void AdManager::RequestMediumBanner() {
    RequestBanner(kMediumBanner);
}

void AdManager::RequestBanner(const BannerSlot& banner) {
    if (!isAdmobInitialized || !NetworkCheck()) return;
    const std::string step = Step(banner.word, "LoadRequest");
    if (banner.analyticsOnRequest)
        Report(step, AdAction::Request, AdType::Banner, banner.word);
    else
        Report(step);
    if (!(this->*banner.view)) (this->*banner.create)();
    if (!(this->*banner.view)) return;
    (this->*banner.listen)();
    (this->*banner.view)->Load(ads::AdRequest().AddKeyword(banner.keyword));
    (this->*banner.hide)();
}

void AdManager::CreateSmallBannerView() {
    Debug::Log("ZR >> Admob:Create: Small Banner");
    CreateBannerView(kSmallBanner);
}

void AdManager::CreateMediumBannerView() {
    CreateBannerView(kMediumBanner);
}

void AdManager::CreateBannerView(const BannerSlot& banner) {
    if (!NetworkCheck()) return;
    if (this->*banner.view) DestroyBanner(banner);
    this->*banner.view = ads::BannerView::Create(this->*banner.adUnitId, banner.size, banner.position);
}

void AdManager::ShowSmallBanner() {
    if (!isAdmobInitialized) {
        isShowingBanner = false;
        return;
    }
    if (isShowingBanner) return;
    if (ShowBanner(kSmallBanner)) isShowingBanner = true;
}

void AdManager::ShowMediumBanner() {
    if (!isAdmobInitialized) return;
    ShowBanner(kMediumBanner);
}

bool AdManager::ShowBanner(const BannerSlot& banner) {
    Report(Step(banner.word, "ShowCall"));
    if (!NetworkCheck()) return false;
    if (!(this->*banner.view)) {
        Report(Step(banner.word, "NotAvailable"), AdAction::FailedShow, AdType::Banner, banner.word);
        (this->*banner.request)();
        return false;
    }
    Report(Step(banner.word, "Shown"), AdAction::Show, AdType::Banner, banner.word);
    (this->*banner.view)->Show();
    return true;
}

void AdManager::HideSmallBanner() {
    if (HideBanner(kSmallBanner)) isShowingBanner = false;
}

void AdManager::HideMediumBanner() {
    HideBanner(kMediumBanner);
}

// Hiding is local to the device, so unlike showing it needs no network.
bool AdManager::HideBanner(const BannerSlot& banner) {
    Report(Step(banner.word, "HideCall"));
    if (!(this->*banner.view)) return false;
    Report(Step(banner.word, "Hidden"));
    (this->*banner.view)->Hide();
    return true;
}

void AdManager::DestroyAd() {
    DestroyBanner(kSmallBanner);
}

void AdManager::DestroyMediumBannerAd() {
    DestroyBanner(kMediumBanner);
}

void AdManager::DestroyBanner(const BannerSlot& banner) {
    auto& view = this->*banner.view;
    if (!view) return;
    Report(Step(banner.word, "Destroyed"));
    Drop(view);
}

void AdManager::ListenToAdEvents() {
    ListenToBannerEvents(kSmallBanner);
}

void AdManager::ListenToMediumBannerAdEvents() {
    ListenToBannerEvents(kMediumBanner);
}

void AdManager::ListenToBannerEvents(const BannerSlot& banner) {
    ads::BannerView& view = *(this->*banner.view);
    const std::string prefix = "ZR >> " + Step(banner.word, "");
    const std::weak_ptr<ads::BannerView> weakView = this->*banner.view;
    const BannerSlot* slot = &banner;

    view.OnBannerAdLoaded = Guard([slot, prefix, weakView](AdManager& m) {
        std::shared_ptr<ads::BannerView> loaded = weakView.lock();
        if (!loaded) return;
        m.LogDebugAndEvent(prefix + "Loaded:WithResponse:  Width : " + PixelText(loaded->GetWidthInPixels()) +
                           " Height : " + PixelText(loaded->GetHeightInPixels()) + " " + ResponseText(*loaded));
        m.SendCustomAdEvent(Step(slot->word, "Loaded"));
        m.SendAdEvent(AdAction::Loaded, AdType::Banner, slot->word);
    });
    view.OnBannerAdLoadFailed = Guard([slot, prefix](AdManager& m, const ads::AdError& error) {
        m.LogDebugAndEvent(prefix + "FailedToLoad:WithResponse: " + error.ToString());
        if (slot->eventOnLoadFailure) m.SendCustomAdEvent(Step(slot->word, "FailedToLoad"));
    });
    view.OnAdPaid = Guard(
        [prefix](AdManager& m, const ads::AdValue& value) { m.LogDebugAndEvent(PaidText(prefix + "Paid", value)); });
    view.OnAdImpressionRecorded = Guard([prefix](AdManager& m) { m.LogDebugAndEvent(prefix + "RecordedImpression"); });
    view.OnAdClicked = Guard(
        [slot](AdManager& m) { m.Report(Step(slot->word, "Clicked"), AdAction::Clicked, AdType::Banner, slot->word); });
    view.OnAdFullScreenContentOpened = Guard([prefix](AdManager& m) { m.LogDebugAndEvent(prefix + "ContentOpened"); });
    view.OnAdFullScreenContentClosed = Guard([prefix](AdManager& m) { m.LogDebugAndEvent(prefix + "ContentClosed"); });
}

// ---- interstitials ---------------------------------------------------------------------------

void AdManager::LoadInterstitialAd() {
    if (!isAdmobInitialized || LoadRefused(iAdStatus, interstitialAd)) {
        LogDebugAndEvent("ZR >> Admob:Interstital:LoadRequest:Returned");
        return;
    }
    if (interstitialAd) Drop(interstitialAd);
    Report("Admob:Interstital:LoadRequest");
    iAdStatus = AdLoadingStatus::Loading;
    ads::InterstitialAd::Load(
        interstitialAdUnitId, ads::AdRequest().AddKeyword("admob-interstitial"),
        Guard([](AdManager& m, std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> error) {
            m.OnInterstitialLoaded(std::move(ad), std::move(error));
        }));
}

void AdManager::OnInterstitialLoaded(std::shared_ptr<ads::InterstitialAd> ad, std::optional<ads::AdError> error) {
    if (!ad || error) {
        iAdStatus = AdLoadingStatus::NoInventory;
        LogDebugAndEvent("ZR >> Admob:Interstital:FailedToLoad:Error:" + ErrorText(error));
        SendCustomAdEvent("Admob:Interstital:FailedToLoad");
        return;
    }
    LogDebugAndEvent("ZR >> Admob:Interstital:Loaded:Response:" + ResponseText(*ad));
    SendCustomAdEvent("Admob:Interstital:Loaded");
    SendAdEvent(AdAction::Loaded, AdType::Interstitial, "Interstitial");
    interstitialAd = std::move(ad);
    iAdStatus = AdLoadingStatus::Loaded;
    ListenToInterstitialEvents();
}

void AdManager::ListenToInterstitialEvents() {
    ads::InterstitialAd& ad = *interstitialAd;
    ad.OnAdPaid = Guard([](AdManager& m, const ads::AdValue& value) {
        m.LogDebugAndEvent(PaidText("ZR >> Admob:Interstital:Paid", value));
    });
    ad.OnAdImpressionRecorded =
        Guard([](AdManager& m) { m.LogDebugAndEvent("ZR >> Admob:Interstital:RecordedImpression"); });
    ad.OnAdClicked = Guard([](AdManager& m) {
        m.Report("Admob:Interstital:Clicked", AdAction::Clicked, AdType::Interstitial, "Interstitial");
    });
    ad.OnAdFullScreenContentOpened = Guard([](AdManager& m) {
        m.iAdStatus = AdLoadingStatus::NotLoaded;
        m.Report("Admob:Interstital:Opened");
    });
    ad.OnAdFullScreenContentClosed = Guard([](AdManager& m) {
        m.iAdStatus = AdLoadingStatus::NotLoaded;
        m.Report("Admob:Interstital:Closed");
        m.LoadInterstitialAd();
    });
    ad.OnAdFullScreenContentFailed = Guard([](AdManager& m, const ads::AdError& error) {
        m.iAdStatus = AdLoadingStatus::NotLoaded;
        m.LogDebugAndEvent("ZR >> Admob:Interstital:FailedToOpen:Error" + error.ToString());
        m.LoadInterstitialAd();
    });
}

bool AdManager::IsInterstitialAdAvaialble() const {
    return Showable(interstitialAd);
}

void AdManager::ShowInterstitalAd() {
    ShowInterstitial(false);
}

void AdManager::ShowInterstitalAdWithTimeHandling() {
    ShowInterstitial(true);
}

void AdManager::ShowInterstitial(bool silentDuringCooldown) {
    if (!isAdmobInitialized || (silentDuringCooldown && interstitialShown)) return;
    Report("Admob:Interstital:ShowCall");
    if (interstitialShown) return;
    if (!Showable(interstitialAd)) {
        Report("Admob:Interstital:NotAvailable", AdAction::FailedShow, AdType::Interstitial, "Interstitial");
        LoadInterstitialAd();
        return;
    }
    Report("Admob:Interstital:Shown", AdAction::Show, AdType::Interstitial, "Interstitial");
    interstitialAd->Show();
    interstitialShown = true;
}

void AdManager::ShowInterstitalAdWithBool(ShowCallback OnShow) {
    if (!isAdmobInitialized) return;
    if (!CanShowInterstitial) {
        Debug::LogError(std::string("ZR >> Show interstitials not permitted due to _showInterstitial: ") +
                        (CanShowInterstitial ? "True" : "False"));
        return;
    }
    Report("Admob:Interstital:ShowCall");
    if (!Showable(interstitialAd)) {
        Report("Admob:Interstital:NotAvailable", AdAction::FailedShow, AdType::Interstitial, "Interstitial");
        if (OnShow) OnShow(false);
        LoadInterstitialAd();
        return;
    }
    Report("Admob:Interstital:Shown", AdAction::Show, AdType::Interstitial, "Interstitial");
    if (OnShow) OnShow(true);
    interstitialAd->Show();
}

void AdManager::HandleInterstitialAdFirebaseEvent() {
    CountAdShown("InterstitialAdCount", "First interstitial ad shown!", "Every 5th interstitial ad shown!");
}

void AdManager::firebaseEventsHandler() {
    if (engine::PlayerPrefs::GetInt("iADWatched", 0) == 0) engine::PlayerPrefs::SetInt("iADWatched", 1);
}

// ---- app-open ads ----------------------------------------------------------------------------

void AdManager::LoadAppOpenAd() {
    if (!isAdmobInitialized) return;
    if (appOpenAd) Drop(appOpenAd);
    Report("Admob:AppOpen:LoadRequest");
    ads::AppOpenAd::Load(appOpenAdUnitId, ads::ScreenOrientation::LandscapeLeft, ads::AdRequest(),
                         Guard([](AdManager& m, std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
                             m.OnAppOpenAdLoaded(std::move(ad), std::move(error));
                         }));
}

void AdManager::OnAppOpenAdLoaded(std::shared_ptr<ads::AppOpenAd> ad, std::optional<ads::AdError> error) {
    if (!ad || error) {
        LogDebugAndEvent("ZR >> Admob:AppOpen:FailedToLoad:Error:" + ErrorText(error));
        SendCustomAdEvent("Admob:AppOpen:FailedToLoad");
        return;
    }
    LogDebugAndEvent("ZR >> Admob:AppOpen:Loaded:Response:" + ResponseText(*ad));
    SendCustomAdEvent("Admob:AppOpen:Loaded");
    SendAdEvent(AdAction::Loaded, AdType::AppOpen, "AppOpen");
    AppOpenAdExpireTime = engine::Device::Now() + kAppOpenAdLifetime;
    appOpenAd = std::move(ad);
    RegisterEventHandlers(appOpenAd);
    showAppOpenAdWithColdStart();
}

void AdManager::RegisterEventHandlers(const std::shared_ptr<ads::AppOpenAd>& ad) {
    ad->OnAdPaid = Guard([](AdManager& m, const ads::AdValue& value) {
        m.LogDebugAndEvent(PaidText("ZR >> Admob:AppOpen:Paid", value));
    });
    ad->OnAdImpressionRecorded =
        Guard([](AdManager& m) { m.LogDebugAndEvent("ZR >> Admob:AppOpen:RecordedImpression"); });
    ad->OnAdClicked =
        Guard([](AdManager& m) { m.Report("Admob:AppOpen:Clicked", AdAction::Clicked, AdType::AppOpen, "AppOpen"); });
    ad->OnAdFullScreenContentOpened =
        Guard([](AdManager& m) { m.LogDebugAndEvent("ZR >> Admob:AppOpen:ContentOpened"); });
    ad->OnAdFullScreenContentClosed = Guard([](AdManager& m) {
        m.LogDebugAndEvent("ZR >> Admob:AppOpen:FullScreenContentClosed");
        m.LoadAppOpenAd();
    });
    ad->OnAdFullScreenContentFailed = Guard([](AdManager& m, const ads::AdError& error) {
        m.LogDebugAndEvent("ZR >> Admob:AppOpen:FailedToOpenFullScreenContent:Error:" + error.ToString());
        m.LoadAppOpenAd();
    });
}

bool AdManager::IsAppOpenAdAvailable() const {
    return Showable(appOpenAd) && engine::Device::Now() < AppOpenAdExpireTime;
}

void AdManager::ShowAppOpenAd() {
    if (!isAdmobInitialized) return;
    Report("Admob:AppOpen:ShowCall");
    if (!Showable(appOpenAd)) {
        Report("Admob:AppOpen:NotAvailable", AdAction::FailedShow, AdType::AppOpen, "AppOpen");
        return;
    }
    // The custom event stream counts a shown app-open ad under "Loaded".
    LogDebugAndEvent("ZR >> Admob:AppOpen:Shown");
    SendCustomAdEvent("Admob:AppOpen:Loaded");
    SendAdEvent(AdAction::Show, AdType::AppOpen, "AppOpen");
    appOpenAd->Show();
}

void AdManager::showAppOpenAdWithColdStart() {
    if (Constants::ShownOpenAd || AppOpenAdShownOnSplash) return;
    Constants::ShownOpenAd = true;
    ShowAppOpenAd();
    AppOpenAdShownOnSplash = true;
}

void AdManager::OnAppStateChanged(ads::AppState state) {
    LogDebugAndEvent("ZR >> Admob:AppOpen:StateChangedTo:" + std::string(ads::AppStateName(state)));
    if (state != ads::AppState::Foreground) return;
    if (IsAppOpenAdAvailable()) {
        ShowAppOpenAd();
        return;
    }
    // An ad past its lifetime is replaced, so the next return to the game finds a fresh one.
    if (appOpenAd && (engine::Device::Now() >= AppOpenAdExpireTime || Spent(appOpenAd))) LoadAppOpenAd();
}

// ---- rewarded ads ----------------------------------------------------------------------------

void AdManager::LoadRewardedAd() {
    if (!isAdmobInitialized || LoadRefused(rAdStatus, rewardedAd)) return;
    if (rewardedAd) {
        Drop(rewardedAd);
        AnswerRewardShow(false);  // the ad it waited for is gone
    }
    Report("Admob:Rewarded:LoadRequest");
    rAdStatus = AdLoadingStatus::Loading;
    ads::RewardedAd::Load(
        rewardedAdUnitId, ads::AdRequest(),
        Guard([](AdManager& m, std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error) {
            m.OnRewardedAdLoaded(std::move(ad), std::move(error));
        }));
}

void AdManager::OnRewardedAdLoaded(std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error) {
    if (ad && !error) {
        LogDebugAndEvent("ZR >> Admob:Rewarded:Loaded:Response" + ResponseText(*ad));
        SendCustomAdEvent("Admob:Rewarded:Loaded");
        SendAdEvent(AdAction::Loaded, AdType::RewardedVideo, "Rewarded");
        rAdStatus = AdLoadingStatus::Loaded;
        rewardedAd = std::move(ad);
        ListenToRewardedEvents();
        return;
    }
    LogDebugAndEvent("ZR >> Admob:Rewarded:FailedToLoad:Error" + ErrorText(error));
    SendCustomAdEvent("Admob:Rewarded:FailedToLoad");
    rAdStatus = AdLoadingStatus::NoInventory;
}

void AdManager::ListenToRewardedEvents() {
    ads::RewardedAd& ad = *rewardedAd;
    ad.OnAdPaid =
        Guard([](AdManager& m, const ads::AdValue& value) { m.LogDebugAndEvent(PaidText("Rewarded ad paid", value)); });
    ad.OnAdImpressionRecorded =
        Guard([](AdManager& m) { m.LogDebugAndEvent("ZR >> Admob:Rewarded:RecordedImpression"); });
    ad.OnAdClicked = Guard(
        [](AdManager& m) { m.Report("Admob:Rewarded:Clicked", AdAction::Clicked, AdType::RewardedVideo, "Rewarded"); });
    ad.OnAdFullScreenContentOpened = Guard([](AdManager& m) {
        m.rAdStatus = AdLoadingStatus::NotLoaded;
        m.LogDebugAndEvent("ZR >> Admob:Rewarded:Opened");
    });
    ad.OnAdFullScreenContentClosed = Guard([](AdManager& m) {
        m.rAdStatus = AdLoadingStatus::NotLoaded;
        m.LogDebugAndEvent("ZR >> Admob:Rewarded:Closed");
        AnswerRewardShow(true);
        m.LoadRewardedAd();
    });
    ad.OnAdFullScreenContentFailed = Guard([](AdManager& m, const ads::AdError& error) {
        m.rAdStatus = AdLoadingStatus::NotLoaded;
        m.LogDebugAndEvent("ZR >> Admob:Rewarded:FailedToShow:Error" + error.ToString());
        AnswerRewardShow(false);
        m.LoadRewardedAd();
    });
}

bool AdManager::IsRewardedAdReady() const {
    return Showable(rewardedAd);
}

bool AdManager::showRewardedAd() {
    if (!isAdmobInitialized) return false;
    return ShowRewardedVideo();
}

bool AdManager::ShowRewardedVideo() {
    if (!isAdmobInitialized || !Showable(rewardedAd)) return false;
    ShowRewardedAd();
    return true;
}

void AdManager::ShowRewardedVideoButtonEvent() {
    ShowRewardedAd();
}

void AdManager::ShowRewardedAd() {
    if (!isAdmobInitialized) return;
    Report("Admob:Rewarded:ShowCall");
    if (!Showable(rewardedAd)) {
        Report("Admob:Rewarded:NotAvailable", AdAction::FailedShow, AdType::RewardedVideo, "Rewarded");
        // Without this a failed first load would leave the rewarded button dead for the whole run.
        LoadRewardedAd();
        return;
    }
    Report("Admob:Rewarded:Shown", AdAction::Show, AdType::RewardedVideo, "Rewarded");
    rewardedAd->Show(&AdManager::RewardTheUser);
}

void AdManager::ShowRewardedAdWithOnShow(ShowCallback OnShow) {
    if (!isAdmobInitialized) {
        if (OnShow) OnShow(false);
        return;
    }
    Report("Admob:Rewarded:ShowCall");
    if (!Showable(rewardedAd)) {
        Report("Admob:Rewarded:NotAvailable", AdAction::FailedShow, AdType::RewardedVideo, "Rewarded");
        if (OnShow) OnShow(false);
        LoadRewardedAd();
        return;
    }
    OnRewardShow = std::move(OnShow);
    Report("Admob:Rewarded:Shown", AdAction::Show, AdType::RewardedVideo, "Rewarded");
    rewardedAd->Show(&AdManager::LogReward);
    interstitialShown = true;
}

void AdManager::ShowRewardedAdWithDelegate(RewardUserDelegate _delegate) {
    if (!isAdmobInitialized) return;
    Report("Admob:Rewarded:ShowCall");
    NotifyReward = std::move(_delegate);
    if (!Showable(rewardedAd)) {
        Report("Admob:Rewarded:NotAvailable", AdAction::FailedShow, AdType::RewardedVideo, "Rewarded");
        LoadRewardedAd();
        return;
    }
    Report("Admob:Rewarded:Shown", AdAction::Show, AdType::RewardedVideo, "Rewarded");
    rewardedAd->Show(&AdManager::RewardTheUser);
    interstitialShown = true;
}

void AdManager::RewardTheUser(const ads::Reward& reward) {
    if (NotifyReward) NotifyReward();
    LogReward(reward);
}

void AdManager::LogReward(const ads::Reward& reward) {
    Debug::Log("Rewarded ad rewarded the user. Type: " + reward.type + ", amount: " + NumberText(reward.amount) + ".");
}

void AdManager::AnswerRewardShow(bool shown) {
    if (ShowCallback answer = std::exchange(OnRewardShow, nullptr)) answer(shown);
}

void AdManager::GiveReward() {
    LogDebugAndEvent("Reward Given");
}

void AdManager::GiveRewardWithDelay() {
    StartCoroutine(RewardAfterDelay());
}

engine::Coroutine AdManager::RewardAfterDelay() {
    co_await engine::WaitForSeconds{0.2f};
    if (NotifyReward) NotifyReward();
}

void AdManager::HandleRewardedAdFirebaseEvent() {
    CountAdShown("RewardedAdCount", "First rewarded ad shown!", "Every 5th rewarded ad shown!");
}
