/*
 * Loads, shows and reports banner, interstitial, app-open and rewarded ads through one component.
 * Two tables of slots hold what differs between the formats, and shared code reads them through
 * member pointers, so a format's behaviour changes in its slot rather than in the load and show
 * steps. Awake picks the ad unit ids, Start initialises the ad library, and its completion sets
 * isAdmobInitialized and asks for the first ads; loads and shows before that do nothing. A loaded
 * full-screen ad is held by the manager, gets its listeners, and on closing or failing asks for
 * its successor. The cooldown flag interstitialShown is shared by interstitial and rewarded shows.
 */
#include "game/ads/AdManager.h"

#include <charconv>
#include <climits>
#include <optional>
#include <type_traits>
#include <utility>

#include "game/analytics/AnalyticsAdsManager.h"
#include "game/state/Constants.h"
#include "platform/adclient/AdError.h"
#include "platform/adclient/AdNetwork.h"
#include "platform/adclient/AdRequest.h"
#include "platform/adclient/AppOpenAd.h"
#include "platform/adclient/AppStateEventNotifier.h"
#include "platform/adclient/BannerView.h"
#include "platform/adclient/InitializationStatus.h"
#include "platform/adclient/InterstitialAd.h"
#include "platform/adclient/MobileAds.h"
#include "platform/adclient/RequestConfiguration.h"
#include "platform/adclient/Reward.h"
#include "platform/adclient/RewardedAd.h"
#include "platform/analyticsclient/AnalyticsClient.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/PersistentInstance.h"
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

// Update counts this down in seconds of game time after a show that sets interstitialShown.
constexpr float kInterstitialCooldownSeconds = 10.0f;
// Added to the load time in StartAppOpenLifetime and compared in IsAppOpenAdAvailable.
constexpr auto kAppOpenAdLifetime = std::chrono::hours(4);

// Step("SmallBanner", "LoadRequest") gives "Admob:SmallBanner:LoadRequest". An empty step leaves
// the trailing colon, "Admob:SmallBanner:", which the listeners use as a prefix for the step names
// they append.
std::string Step(std::string_view word, std::string_view step) {
    std::string text = "Admob:";
    text.append(word).append(":").append(step);
    return text;
}

// At most 7 significant digits, no trailing zeros: 840, 131.25.
std::string PixelText(float value) {
    char buffer[32];
    // Precision 7 in general format rounds longer values and moves to an exponent from eight
    // integer digits on: 12345678 becomes 1.234568e+07. The result is not null-terminated, so the
    // string is built from the end pointer.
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

void SendAdEvent(AdAction action, AdType type, std::string_view placement) {
    engine::analytics::AnalyticsClient::Instance().SendAdEvent(action, type, "Admob", placement);
}

bool SomethingOnScreen() {
    return ads::AdNetwork::FullScreenAdOnScreen() != nullptr;
}

bool OnScreen(const ads::FullScreenAd* ad) {
    // The null test matters: with nothing held and nothing on screen both pointers are null and
    // would compare equal, and LoadRefused would then turn down the very first load.
    return ad && ads::AdNetwork::FullScreenAdOnScreen() == ad;
}

// One full-screen ad is on screen at a time, so a show that would collide with another
// counts as not available rather than being reported as shown and then refused.
bool Showable(const ads::FullScreenAd* ad) {
    return ad && ad->CanShowAd() && !SomethingOnScreen();
}

// A held ad the library will no longer show (expired, or spent without reaching the screen)
// would otherwise block every reload for the rest of the process, so it may be replaced; but
// only while nothing is on screen, so that no ad is ever destroyed in front of the player.
bool Replaceable(const ads::FullScreenAd* ad) {
    return ad && !ad->CanShowAd() && !SomethingOnScreen();
}

// Counts one shown ad under the given key and logs the milestones. A stored 0 logs the first-ad
// text and becomes 1; a stored 4 makes next 5 and logs the every-fifth text. The sum is done in
// long long, so a stored INT_MAX gives 2147483648 without overflow and is written back as INT_MAX.
void CountAdShown(engine::PlayerPrefs& prefs, std::string_view key, std::string_view first,
                  std::string_view everyFifth) {
    const int count = prefs.GetInt(key, 0);
    const long long next = static_cast<long long>(count) + 1;
    if (count == 0)
        Debug::Log(first);
    else if (next % 5 == 0)
        Debug::Log(everyFifth);
    // A hand-edited preferences file must not overflow the counter.
    prefs.SetInt(key, next > INT_MAX ? INT_MAX : static_cast<int>(next));
    prefs.Save();
}

// Destroys the ad explicitly before letting go of it, because resetting the pointer alone would
// only give up this one reference. The pointer must not be null; callers test that first. The
// parameter is a reference, so the manager's own member ends up empty.
template <class Ad>
void Drop(std::shared_ptr<Ad>& ad) {
    ad->Destroy();
    ad.reset();
}

// Lets go of a held full-screen ad. One on screen is not destroyed: its own closed event
// destroys it once it has left the screen.
template <class Ad>
void Release(std::shared_ptr<Ad>& ad) {
    // After the bare reset the manager no longer points at the ad on screen, which is how
    // destroyIfReplaced later recognises it as replaced and destroys it.
    if (OnScreen(ad.get()))
        ad.reset();
    else
        Drop(ad);
}

// The app-open load takes a screen orientation that the other formats' loads do not, so the choice
// has to be made at compile time: a plain if would have to compile both calls for every Ad.
// Callers name Ad explicitly, since it cannot be deduced from a lambda passed as the completion.
template <class Ad>
void StartLoad(const std::string& adUnitId, const ads::AdRequest& request,
               typename ads::FullScreenAd::LoadCallback<Ad> completion) {
    if constexpr (std::is_same_v<Ad, ads::AppOpenAd>)
        Ad::Load(adUnitId, ads::ScreenOrientation::LandscapeLeft, request, std::move(completion));
    else
        Ad::Load(adUnitId, request, std::move(completion));
}

}  // namespace

// What tells the two banners apart.
struct AdManager::BannerSlot {
    // Pointers to members, not to data: the slot is shared by the class and is applied to a
    // manager with this->*banner.view.
    std::shared_ptr<ads::BannerView> AdManager::*view;
    std::string AdManager::*adUnitId;
    ads::AdSize size;
    ads::AdPosition position;
    const char* keyword;
    const char* word;         // format word and placement
    bool analyticsOnRequest;  // the load request also goes out as an analytics ad event
    bool eventOnLoadFailure;  // a failed load also goes out as a custom ad event
    bool hideNeedsNetwork;    // without a network the hide call reports and stops
    // These four lead to the per-banner methods, not the shared ones, so that what a wrapper adds
    // still happens. Hiding through HideSmallBanner, for instance, also clears isShowingBanner,
    // which a direct HideBanner call would leave set.
    void (AdManager::*request)();
    void (AdManager::*create)();
    void (AdManager::*listen)();
    void (AdManager::*hide)();
};

// Event handlers keep a pointer to this slot long after the call that installed them, so a slot
// must have static lifetime; one built on the stack would dangle. The initialisers have to follow
// the order of the fields in BannerSlot.
const AdManager::BannerSlot AdManager::kSmallBanner{.view = &AdManager::SmallBanner,
                                                    .adUnitId = &AdManager::smallBannerAdUnitId,
                                                    .size = ads::kBanner,
                                                    .position = ads::AdPosition::Top,
                                                    .keyword = "admob:smallbanner",
                                                    .word = "SmallBanner",
                                                    .analyticsOnRequest = true,
                                                    .eventOnLoadFailure = true,
                                                    .hideNeedsNetwork = true,
                                                    .request = &AdManager::RequestSmallBanner,
                                                    .create = &AdManager::CreateSmallBannerView,
                                                    .listen = &AdManager::ListenToAdEvents,
                                                    .hide = &AdManager::HideSmallBanner};

// Compared with the small banner, a request sends no analytics ad event, a failed load is only
// logged, and hiding works without a network.
const AdManager::BannerSlot AdManager::kMediumBanner{.view = &AdManager::MediumBanner,
                                                     .adUnitId = &AdManager::mediumBannerAdUnitId,
                                                     .size = ads::kMediumRectangle,
                                                     .position = ads::AdPosition::BottomLeft,
                                                     .keyword = "ZR>>admob:mediumbanner",
                                                     .word = "MediumBanner",
                                                     .analyticsOnRequest = false,
                                                     .eventOnLoadFailure = false,
                                                     .hideNeedsNetwork = false,
                                                     .request = &AdManager::RequestMediumBanner,
                                                     .create = &AdManager::CreateMediumBannerView,
                                                     .listen = &AdManager::ListenToMediumBannerAdEvents,
                                                     .hide = &AdManager::HideMediumBanner};

// What tells the three full-screen formats apart.
template <class Ad>
struct AdManager::FullScreenSlot {
    std::shared_ptr<Ad> AdManager::*ad;
    std::string AdManager::*adUnitId;
    // With a status, LoadRefused can turn down a request while a usable ad is held. Without one, a
    // new request replaces the held ad unless that ad is on screen.
    AdLoadingStatus AdManager::*status;  // none: the format keeps no load state
    const char* word;                    // format word of the log texts and custom ad events
    const char* placement;
    AdType type;
    const char* keyword;          // the request's one keyword, if any
    bool logsRefusedLoad;         // a refused load request writes "…:LoadRequest:Returned"
    const char* detailSeparator;  // between "Loaded:Response" / "FailedToLoad:Error" and the detail
    const char* paidText;         // the paid line before its value; none: "ZR >> Admob:<word>:Paid"
    const char* openedStep;
    const char* closedStep;
    const char* failedStep;          // followed directly by the error's text
    bool eventsOnOpenAndClose;       // opened and closed also go out as custom ad events
    bool showCountedAsLoaded;        // the custom ad event of a show is "…:Loaded", not "…:Shown"
    bool answersRewardShowOnClose;   // a close calls OnRewardShow(true)
    // Runs at the end of OnFullScreenLoaded, when the ad is already held and listened to, so it
    // may show the ad at once.
    void (AdManager::*afterLoad)();  // none: nothing beyond holding and listening
};

// Load callbacks and listeners refer to this slot after the call that set them up, so it needs
// static lifetime. The word goes into log texts and custom event names and the placement into the
// analytics ad event; they are spelled differently, so swapping one for the other changes the
// names that are sent. ShowInterstitial and ShowInterstitalAdWithBool spell the word out again in
// their ShowCall text.
const AdManager::FullScreenSlot<ads::InterstitialAd> AdManager::kInterstitial{
    .ad = &AdManager::interstitialAd,
    .adUnitId = &AdManager::interstitialAdUnitId,
    .status = &AdManager::iAdStatus,
    .word = "Interstital",
    .placement = "Interstitial",
    .type = AdType::Interstitial,
    .keyword = "admob-interstitial",
    .logsRefusedLoad = true,
    .detailSeparator = ":",
    .paidText = nullptr,
    .openedStep = "Opened",
    .closedStep = "Closed",
    .failedStep = "FailedToOpen:Error",
    .eventsOnOpenAndClose = true,
    .showCountedAsLoaded = false,
    .answersRewardShowOnClose = false,
    .afterLoad = nullptr};

// This format keeps no load state, and its afterLoad both stamps the expiry time and tries the one
// cold-start show.
const AdManager::FullScreenSlot<ads::AppOpenAd> AdManager::kAppOpen{
    .ad = &AdManager::appOpenAd,
    .adUnitId = &AdManager::appOpenAdUnitId,
    .status = nullptr,
    .word = "AppOpen",
    .placement = "AppOpen",
    .type = AdType::AppOpen,
    .keyword = nullptr,
    .logsRefusedLoad = false,
    .detailSeparator = ":",
    .paidText = nullptr,
    .openedStep = "ContentOpened",
    .closedStep = "FullScreenContentClosed",
    .failedStep = "FailedToOpenFullScreenContent:Error:",
    .eventsOnOpenAndClose = false,
    .showCountedAsLoaded = true,
    .answersRewardShowOnClose = false,
    .afterLoad = &AdManager::StartAppOpenLifetime};

// The one format that answers OnRewardShow when it closes, and the one whose paid line has its own
// wording in place of the usual prefix.
const AdManager::FullScreenSlot<ads::RewardedAd> AdManager::kRewarded{.ad = &AdManager::rewardedAd,
                                                                      .adUnitId = &AdManager::rewardedAdUnitId,
                                                                      .status = &AdManager::rAdStatus,
                                                                      .word = "Rewarded",
                                                                      .placement = "Rewarded",
                                                                      .type = AdType::RewardedVideo,
                                                                      .keyword = nullptr,
                                                                      .logsRefusedLoad = false,
                                                                      .detailSeparator = "",
                                                                      .paidText = "Rewarded ad paid",
                                                                      .openedStep = "Opened",
                                                                      .closedStep = "Closed",
                                                                      .failedStep = "FailedToShow:Error",
                                                                      .eventsOnOpenAndClose = false,
                                                                      .showCountedAsLoaded = false,
                                                                      .answersRewardShowOnClose = true,
                                                                      .afterLoad = nullptr};

void AdManager::Describe(engine::TypeInfo<AdManager>& t) {
    t.field(HH_MEMBER(isTest))
        .field(HH_MEMBER(SmallBannerAdUnitId))
        .field(HH_MEMBER(MediumBannerAdUnitId))
        .field(HH_MEMBER(AppOpenAdUnitId))
        .field(HH_MEMBER(InterstitialAdUnitId))
        .field(HH_MEMBER(RewardedAdUnitId))
        .field(HH_MEMBER(TimeSinceLastInterstitial))
        .field(HH_MEMBER(CanShowInterstitial))
        .field(HH_MEMBER(RequestOpenAppAd))
        .field(HH_MEMBER(TestDeviceId))
        .method(HH_MEMBER(LogDebugAndEvent))
        .method(HH_MEMBER(RequestSmallBanner))
        .method(HH_MEMBER(CreateSmallBannerView))
        .method(HH_MEMBER(ShowSmallBanner))
        .method(HH_MEMBER(HideSmallBanner))
        .method(HH_MEMBER(DestroyAd))
        .method(HH_MEMBER(RequestMediumBanner))
        .method(HH_MEMBER(CreateMediumBannerView))
        .method(HH_MEMBER(ShowMediumBanner))
        .method(HH_MEMBER(HideMediumBanner))
        .method(HH_MEMBER(DestroyMediumBannerAd))
        .method(HH_MEMBER(LoadInterstitialAd))
        .method(HH_MEMBER(ShowInterstitalAd))
        .method(HH_MEMBER(ShowInterstitalAdWithTimeHandling))
        .method(HH_MEMBER(HandleInterstitialAdFirebaseEvent))
        .method(HH_MEMBER(firebaseEventsHandler))
        .method(HH_MEMBER(LoadAppOpenAd))
        .method(HH_MEMBER(ShowAppOpenAd))
        .method(HH_MEMBER(showAppOpenAdWithColdStart))
        .method(HH_MEMBER(LoadRewardedAd))
        .method(HH_MEMBER(ShowRewardedVideoButtonEvent))
        .method(HH_MEMBER(GiveReward))
        .method(HH_MEMBER(GiveRewardWithDelay))
        .method(HH_MEMBER(HandleRewardedAdFirebaseEvent));
}

// Wraps a step so that it runs only while this manager still exists. Ad callbacks can arrive after
// the manager is destroyed; the Ref then yields null and the call is dropped, where a captured
// this would dangle. The wrapper's call operator is const, so a step must not be a mutable lambda.
// The return type is deduced, so this definition has to stand above its first use.
template <class F>
auto AdManager::Guard(F step) {
    return [self = engine::Ref<AdManager>(this), step = std::move(step)](auto&&... args) {
        if (AdManager* manager = self.Get()) step(*manager, std::forward<decltype(args)>(args)...);
    };
}

// ---- lifecycle -------------------------------------------------------------------------------

void AdManager::Awake() {
    // A manager that is not the kept instance stops here without subscribing; otherwise one return
    // to the foreground would be handled twice.
    if (!engine::KeepFirstInstance(instance, *this)) return;
    ChooseAdUnitIds();
    appStateSubscription_ = ads::AppStateEventNotifier::Subscribe(
        Guard([](AdManager& m, ads::AppState state) { m.OnAppStateChanged(state); }));
}

// Copies the ids to use into the lower-case members, which the loads read; the capitalised ones
// are the settings. This runs once, from Awake, so changing isTest or a setting later has no
// effect on the ids in use. In test mode both banners share one unit.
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
    // Pairs each setting with its name so that the warning can say which one is empty. An empty id
    // is only warned about: the other formats carry on.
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

// Waits half a second, then starts the ad library. No ad is requested here: that waits for the
// library's answer in OnAdmobInitialized, which may come after the manager is gone and is
// therefore guarded.
engine::Coroutine AdManager::InitializeAdmob() {
    co_await engine::WaitForSeconds{0.5f};
    Debug::Log("ZR >> Admob:Initialize Admob");
    ads::MobileAds::Initialize(
        Guard([](AdManager& m, const ads::InitializationStatus& status) { m.OnAdmobInitialized(status); }));
}

void AdManager::OnAdmobInitialized(const ads::InitializationStatus&) {
    ads::RequestConfiguration configuration;
    // The configuration is handed over before the first load below, so that the test device is
    // already known when those requests go out.
    if (!TestDeviceId.empty()) configuration.testDeviceIds.push_back(TestDeviceId);
    ads::MobileAds::SetRequestConfiguration(std::move(configuration));
    Report("Admob:Initialized");
    Debug::Log("ZR >> Admob:Initialized already Admob");
    // Has to be set before the five requests: RequestBanner and LoadFullScreen both return at once
    // while it is false, and nothing here would ask again.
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
    // TimeSinceLastInterstitial counts down, in spite of its name: from 10 with frames of 0.5 s it
    // reaches 0 after 20 frames, the flag clears and the timer is set back to 10 for the next
    // show. Setting the flag again during a countdown does not restart it: a rewarded ad shown
    // with 4 s left still leaves only those 4 s.
    if (!interstitialShown) return;
    TimeSinceLastInterstitial -= time().deltaTime;
    if (TimeSinceLastInterstitial <= 0.0f) {
        interstitialShown = false;
        TimeSinceLastInterstitial = kInterstitialCooldownSeconds;
    }
}

void AdManager::OnDestroy() {
    ads::AppStateEventNotifier::Unsubscribe(appStateSubscription_);
    // A surplus manager fails this test when it is destroyed, and so leaves the kept manager's
    // callbacks in place.
    if (instance.Get() == this) {
        // The class-wide callbacks may hold game objects; they go with the manager they belong to.
        NotifyReward = nullptr;
        OnRewardShow = nullptr;
    }
}

// ---- reporting -------------------------------------------------------------------------------

void AdManager::LogDebugAndEvent(const std::string& EventName) {
    // Writes to the log only; the custom event is sent separately by SendCustomAdEvent, and Report
    // does both.
    Debug::Log("<b><color=green>" + EventName + "</color></b>");
}

// Without an AnalyticsAdsManager the event is dropped silently, so ads work the same with or
// without one.
void AdManager::SendCustomAdEvent(const std::string& EventString) {
    if (AnalyticsAdsManager* analytics = AnalyticsAdsManager::instance.Get())
        analytics->SendDesignEvent("GA_" + EventString);
}

// One text serves both channels: "Admob:Initialized" is logged as "ZR >> Admob:Initialized" and
// sent as "GA_Admob:Initialized".
void AdManager::Report(const std::string& text) {
    LogDebugAndEvent("ZR >> " + text);
    SendCustomAdEvent(text);
}

// Adds a third channel, the analytics client's own ad event, to the log line and the custom event.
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

// Prepares a banner without showing it: creates the view if there is none, attaches the listeners,
// starts the load and hides the view. Listeners come before the load so that its result cannot be
// missed. The closing hide means that a requested banner appears only after a show call, and that
// requesting one already on screen hides it.
void AdManager::RequestBanner(const BannerSlot& banner) {
    if (!isAdmobInitialized || !NetworkCheck()) return;
    const std::string step = Step(banner.word, "LoadRequest");
    if (banner.analyticsOnRequest)
        Report(step, AdAction::Request, AdType::Banner, banner.word);
    else
        Report(step);
    if (!(this->*banner.view)) (this->*banner.create)();
    // Creation checks the network again and leaves the view empty if it has gone since the test
    // above; the lines below dereference the view.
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

// Replaces any existing view with a fresh one; without a network the old view is kept. The new
// view has no listeners and no ad yet: RequestBanner adds both.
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
    // Repeated calls while the banner is up end here and send no further ShowCall events. The flag
    // is set only when ShowBanner succeeds, so a failed attempt can be repeated. The medium banner
    // has no such flag and reports every call.
    if (isShowingBanner) return;
    if (ShowBanner(kSmallBanner)) isShowingBanner = true;
}

void AdManager::ShowMediumBanner() {
    if (!isAdmobInitialized) return;
    ShowBanner(kMediumBanner);
}

// The ShowCall is reported before any check, so attempts made without a network are counted too.
// With no view the banner is requested, but that leaves it hidden: false tells the caller that
// nothing was shown and that another show call is needed.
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
    // The flag follows what happened, not what was asked: if the hide stops for lack of a network,
    // the banner is still up and the flag stays true.
    if (HideBanner(kSmallBanner)) isShowingBanner = false;
}

void AdManager::HideMediumBanner() {
    HideBanner(kMediumBanner);
}

bool AdManager::HideBanner(const BannerSlot& banner) {
    Report(Step(banner.word, "HideCall"));
    if ((banner.hideNeedsNetwork && !NetworkCheck()) || !(this->*banner.view)) return false;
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
    // Taken by reference, so that Drop empties the manager's member and not a copy; the next
    // request then sees that there is no view and creates one.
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

// Installs the handlers on the view the slot points to, which must exist. They are assigned, not
// added, so a second request on the same view does not make each event report twice.
void AdManager::ListenToBannerEvents(const BannerSlot& banner) {
    ads::BannerView& view = *(this->*banner.view);
    const std::string prefix = "ZR >> " + Step(banner.word, "");
    // The loaded handler is stored in the view itself. A shared pointer captured there would make
    // the view keep itself alive, so the handler holds a weak one and locks it for the call.
    const std::weak_ptr<ads::BannerView> weakView = this->*banner.view;
    const BannerSlot* slot = &banner;

    view.OnBannerAdLoaded = Guard([slot, prefix, weakView](AdManager& m) {
        std::shared_ptr<ads::BannerView> loaded = weakView.lock();
        if (!loaded) return;
        m.LogDebugAndEvent(prefix + "Loaded:WithResponse:  Width : " + PixelText(loaded->GetWidthInPixels()) +
                           " Height : " + PixelText(loaded->GetHeightInPixels()) + " " + ResponseText(*loaded));
        m.SendCustomAdEvent(Step(slot->word, "Loaded"));
        SendAdEvent(AdAction::Loaded, AdType::Banner, slot->word);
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

// ---- full-screen formats -------------------------------------------------------------------

template <class Ad>
bool AdManager::LoadRefused(const FullScreenSlot<Ad>& slot) const {
    const Ad* held = (this->*slot.ad).get();
    // Never destroyed on screen; its own close asks for the next one.
    if (OnScreen(held)) return true;
    // Reached by app-open ads, which keep no status: for them being on screen is the only reason
    // to refuse.
    if (!slot.status) return false;
    const AdLoadingStatus status = this->*slot.status;
    // Worked through: Loading refuses; Loaded refuses while the held ad can still be shown, or
    // while some ad is on screen; Loaded with a spent ad and an empty screen lets the request
    // through; NotLoaded and NoInventory let it through, so a failed load can be tried again.
    return status == AdLoadingStatus::Loading || (status == AdLoadingStatus::Loaded && !Replaceable(held));
}

template <class Ad>
void AdManager::LoadFullScreen(const FullScreenSlot<Ad>& slot) {
    if (!isAdmobInitialized || LoadRefused(slot)) {
        if (slot.logsRefusedLoad) LogDebugAndEvent("ZR >> " + Step(slot.word, "LoadRequest:Returned"));
        return;
    }
    std::shared_ptr<Ad>& held = this->*slot.ad;
    // LoadRefused has ruled out an ad on screen, so the held one can be destroyed. This is also
    // where an ad that has just closed goes, when its closed event asks for the next one.
    if (held) Drop(held);
    Report(Step(slot.word, "LoadRequest"));
    ads::AdRequest request;
    if (slot.keyword) request.AddKeyword(slot.keyword);
    // A request while another is outstanding is accepted; the later ad replaces the earlier one.
    StartLoad<Ad>(this->*slot.adUnitId, request,
                  Guard([&slot](AdManager& m, std::shared_ptr<Ad> ad, std::optional<ads::AdError> error) {
                      // Worked out before the call because ad is moved in the same argument list,
                      // where the order of evaluation is not fixed; testing it there could find it
                      // already empty.
                      const bool failed = !ad || error;
                      m.OnFullScreenLoaded(slot, std::move(ad), failed, ErrorText(error));
                  }));
}

template <class Ad>
void AdManager::OnFullScreenLoaded(const FullScreenSlot<Ad>& slot, std::shared_ptr<Ad> ad, bool failed,
                                   const std::string& errorText) {
    const std::string prefix = "ZR >> " + Step(slot.word, "");
    if (failed) {
        // NoInventory does not block later requests, and no retry is started here.
        SetStatus(slot, AdLoadingStatus::NoInventory);
        LogDebugAndEvent(prefix + "FailedToLoad:Error" + slot.detailSeparator + errorText);
        SendCustomAdEvent(Step(slot.word, "FailedToLoad"));
        return;
    }
    LogDebugAndEvent(prefix + "Loaded:Response" + slot.detailSeparator + ResponseText(*ad));
    SendCustomAdEvent(Step(slot.word, "Loaded"));
    SendAdEvent(AdAction::Loaded, slot.type, slot.placement);
    std::shared_ptr<Ad>& held = this->*slot.ad;
    // Two loads were outstanding: the earlier ad goes, so that none is left behind undestroyed.
    if (held) Release(held);
    // The order matters from here on: the listeners are attached to the ad now held, and afterLoad
    // comes last because for app-open ads it may show the ad immediately, when its opened event
    // must already have a handler.
    held = std::move(ad);
    SetStatus(slot, AdLoadingStatus::Loaded);
    ListenToFullScreenEvents(slot);
    if (slot.afterLoad) (this->*slot.afterLoad)();
}

template <class Ad>
void AdManager::SetStatus(const FullScreenSlot<Ad>& slot, AdLoadingStatus status) {
    if (slot.status) this->*slot.status = status;
}

template <class Ad>
void AdManager::ListenToFullScreenEvents(const FullScreenSlot<Ad>& slot) {
    // The handlers are set through the common base class, so one body serves all three formats.
    ads::FullScreenAd& ad = *(this->*slot.ad);
    const std::string prefix = "ZR >> " + Step(slot.word, "");
    const std::string paid = slot.paidText ? std::string(slot.paidText) : prefix + "Paid";
    const FullScreenSlot<Ad>* s = &slot;
    // The ad that closes or fails is destroyed here if a later one has already taken its place.
    const std::weak_ptr<ads::FullScreenAd> self = std::static_pointer_cast<ads::FullScreenAd>(this->*slot.ad);
    // Destroys the ended ad only if the manager holds a different one, or none. If it is still the
    // held ad it is left alone here, and the LoadFullScreen call that follows drops it.
    const auto destroyIfReplaced = [s, self](AdManager& m) {
        const std::shared_ptr<ads::FullScreenAd> ended = self.lock();
        if (ended && ended != m.*(s->ad)) ended->Destroy();
    };

    ad.OnAdPaid = Guard([paid](AdManager& m, const ads::AdValue& value) { m.LogDebugAndEvent(PaidText(paid, value)); });
    ad.OnAdImpressionRecorded = Guard([prefix](AdManager& m) { m.LogDebugAndEvent(prefix + "RecordedImpression"); });
    ad.OnAdClicked =
        Guard([s](AdManager& m) { m.Report(Step(s->word, "Clicked"), AdAction::Clicked, s->type, s->placement); });
    ad.OnAdFullScreenContentOpened = Guard([s](AdManager& m) {
        // An ad can be shown once, so from opening on it no longer counts as loaded. While it
        // stays on screen LoadRefused still protects it through the OnScreen test.
        m.SetStatus(*s, AdLoadingStatus::NotLoaded);
        if (s->eventsOnOpenAndClose)
            m.Report(Step(s->word, s->openedStep));
        else
            m.LogDebugAndEvent("ZR >> " + Step(s->word, s->openedStep));
    });
    ad.OnAdFullScreenContentClosed = Guard([s, destroyIfReplaced](AdManager& m) {
        m.SetStatus(*s, AdLoadingStatus::NotLoaded);
        if (s->eventsOnOpenAndClose)
            m.Report(Step(s->word, s->closedStep));
        else
            m.LogDebugAndEvent("ZR >> " + Step(s->word, s->closedStep));
        // The show callback is answered on closing, not when the reward is earned, and before the
        // next load begins.
        if (s->answersRewardShowOnClose && OnRewardShow) OnRewardShow(true);
        destroyIfReplaced(m);
        m.LoadFullScreen(*s);
    });
    // Ends like a close: status cleared, a replaced ad destroyed, a new one requested. This does
    // not loop, because a load shows nothing by itself except the cold-start app-open ad, and that
    // is tried once.
    ad.OnAdFullScreenContentFailed = Guard([s, destroyIfReplaced](AdManager& m, const ads::AdError& error) {
        m.SetStatus(*s, AdLoadingStatus::NotLoaded);
        m.LogDebugAndEvent("ZR >> " + Step(s->word, s->failedStep) + error.ToString());
        destroyIfReplaced(m);
        m.LoadFullScreen(*s);
    });
}

// Reports whether the held ad can be shown now: NotAvailable, or Shown.
template <class Ad>
bool AdManager::ReportShowable(const FullScreenSlot<Ad>& slot) {
    // Shown is reported before the ad's Show is called, so the test covers a collision with
    // another ad as well, and a caller that gets true must go on to show the ad.
    if (!Showable((this->*slot.ad).get())) {
        Report(Step(slot.word, "NotAvailable"), AdAction::FailedShow, slot.type, slot.placement);
        return false;
    }
    const std::string shown = Step(slot.word, "Shown");
    LogDebugAndEvent("ZR >> " + shown);
    // The custom event stream counts a shown app-open ad under "Loaded".
    SendCustomAdEvent(slot.showCountedAsLoaded ? Step(slot.word, "Loaded") : shown);
    SendAdEvent(AdAction::Show, slot.type, slot.placement);
    return true;
}

// ---- interstitials ---------------------------------------------------------------------------

void AdManager::LoadInterstitialAd() {
    LoadFullScreen(kInterstitial);
}

bool AdManager::IsInterstitialAdAvaialble() const {
    // Looks at the ad alone: neither the cooldown nor CanShowInterstitial is considered, so true
    // does not promise that ShowInterstitial will show it.
    return Showable(interstitialAd.get());
}

void AdManager::ShowInterstitalAd() {
    ShowInterstitial(false);
}

void AdManager::ShowInterstitalAdWithTimeHandling() {
    ShowInterstitial(true);
}

// During the cooldown nothing is shown either way; the parameter decides whether the attempt is
// still reported as a ShowCall. With no ad ready one is loaded for a later call, and it is not
// shown when it arrives.
void AdManager::ShowInterstitial(bool silentDuringCooldown) {
    if (!isAdmobInitialized || (silentDuringCooldown && interstitialShown)) return;
    Report("Admob:Interstital:ShowCall");
    if (interstitialShown) return;
    if (!ReportShowable(kInterstitial)) {
        LoadInterstitialAd();
        return;
    }
    interstitialAd->Show();
    // Set only after a real show, so an attempt that found no ad does not start a cooldown.
    interstitialShown = true;
}

void AdManager::ShowInterstitalAdWithBool(ShowCallback OnShow) {
    if (!isAdmobInitialized) return;
    // The switch applies to this path alone; ShowInterstitial does not read it. This path in turn
    // neither waits for the cooldown nor starts one.
    if (!CanShowInterstitial) {
        Debug::LogError(std::string("ZR >> Show interstitials not permitted due to _showInterstitial: ") +
                        (CanShowInterstitial ? "True" : "False"));
        return;
    }
    Report("Admob:Interstital:ShowCall");
    const bool shown = ReportShowable(kInterstitial);
    // Answers before the ad goes up: true when it is about to be shown, false when there is none
    // to show.
    if (OnShow) OnShow(shown);
    if (shown)
        interstitialAd->Show();
    else
        LoadInterstitialAd();
}

void AdManager::HandleInterstitialAdFirebaseEvent() {
    CountAdShown(engine().Get<engine::PlayerPrefs>(), "InterstitialAdCount", "First interstitial ad shown!",
                 "Every 5th interstitial ad shown!");
}

void AdManager::firebaseEventsHandler() {
    auto& prefs = engine().Get<engine::PlayerPrefs>();
    // A mark that is set once: the first call writes 1 and later calls leave it alone.
    if (prefs.GetInt("iADWatched", 0) == 0) prefs.SetInt("iADWatched", 1);
}

// ---- app-open ads ----------------------------------------------------------------------------

bool AdManager::FullScreenAdShown() {
    return SomethingOnScreen();
}

void AdManager::LoadAppOpenAd() {
    LoadFullScreen(kAppOpen);
}

void AdManager::StartAppOpenLifetime() {
    // Runs after every app-open load, so each ad gets its own expiry: one loaded at 09:00 counts
    // as available until just before 13:00.
    AppOpenAdExpireTime = engine::Device::Now() + kAppOpenAdLifetime;
    showAppOpenAdWithColdStart();
}

bool AdManager::IsAppOpenAdAvailable() const {
    return Showable(appOpenAd.get()) && engine::Device::Now() < AppOpenAdExpireTime;
}

void AdManager::ShowAppOpenAd() {
    if (!isAdmobInitialized) return;
    Report("Admob:AppOpen:ShowCall");
    // The expiry is not tested here. OnAppStateChanged tests it before calling, and the cold start
    // calls right after a load.
    if (ReportShowable(kAppOpen)) appOpenAd->Show();
}

void AdManager::showAppOpenAdWithColdStart() {
    // A reference, so the assignment below writes to Constants itself. Both flags are set whether
    // or not the ad could be shown: the cold start gets one attempt, and app-open ads loaded later
    // wait for a return to the foreground.
    bool& shownOpenAd = engine().Get<Constants>().ShownOpenAd;
    if (shownOpenAd || AppOpenAdShownOnSplash) return;
    shownOpenAd = true;
    ShowAppOpenAd();
    AppOpenAdShownOnSplash = true;
}

void AdManager::OnAppStateChanged(ads::AppState state) {
    LogDebugAndEvent("ZR >> Admob:AppOpen:StateChangedTo:" + std::string(ads::AppStateName(state)));
    if (state != ads::AppState::Foreground) return;
    // Asked first because it includes the expiry, which ShowAppOpenAd leaves out; an expired ad
    // falls through to be replaced.
    if (IsAppOpenAdAvailable()) {
        ShowAppOpenAd();
        return;
    }
    // A held ad past its lifetime, or one the library will no longer show, is replaced so that the
    // next return finds a fresh one; not while an ad is on screen (it may be this very ad, whose
    // close asks for the next one).
    if (appOpenAd && !SomethingOnScreen()) LoadAppOpenAd();
}

// ---- rewarded ads ----------------------------------------------------------------------------

void AdManager::LoadRewardedAd() {
    LoadFullScreen(kRewarded);
}

bool AdManager::IsRewardedAdReady() const {
    return Showable(rewardedAd.get());
}

bool AdManager::showRewardedAd() {
    if (!isAdmobInitialized) return false;
    return ShowRewardedVideo();
}

bool AdManager::ShowRewardedVideo() {
    // Tested before ShowRewardedAd so that a missing ad returns false quietly, without ShowCall or
    // NotAvailable events. True means that a show was started, not that the reward was earned.
    if (!isAdmobInitialized || !Showable(rewardedAd.get())) return false;
    ShowRewardedAd();
    return true;
}

void AdManager::ShowRewardedVideoButtonEvent() {
    ShowRewardedAd();
}

void AdManager::ShowRewardedAd() {
    if (!isAdmobInitialized) return;
    Report("Admob:Rewarded:ShowCall");
    // The reward goes to whatever NotifyReward currently holds, as set by
    // ShowRewardedAdWithDelegate.
    if (ReportShowable(kRewarded)) rewardedAd->Show(&AdManager::RewardTheUser);
}

void AdManager::ShowRewardedAdWithOnShow(ShowCallback OnShow) {
    if (!isAdmobInitialized) {
        if (OnShow) OnShow(false);
        return;
    }
    Report("Admob:Rewarded:ShowCall");
    if (!ReportShowable(kRewarded)) {
        LoadRewardedAd();
        return;
    }
    // Stored only once an ad is ready, and before Show, so that it is in place when the closed
    // event answers it. The reward itself is only logged on this path; NotifyReward is not called.
    OnRewardShow = std::move(OnShow);
    rewardedAd->Show(&AdManager::LogReward);
    // A rewarded ad starts the interstitial cooldown too, so that an interstitial does not follow
    // directly.
    interstitialShown = true;
}

void AdManager::ShowRewardedAdWithDelegate(RewardUserDelegate _delegate) {
    if (!isAdmobInitialized) return;
    Report("Admob:Rewarded:ShowCall");
    // Stored before the availability test, so it is kept even when no ad can be shown;
    // GiveRewardWithDelay can then still call it.
    NotifyReward = std::move(_delegate);
    if (!ReportShowable(kRewarded)) {
        LoadRewardedAd();
        return;
    }
    rewardedAd->Show(&AdManager::RewardTheUser);
    interstitialShown = true;
}

// Needs no manager, as it uses only class-wide state, so it is passed to Show without Guard.
// NotifyReward stays set after the call, until another delegate replaces it or OnDestroy clears
// it.
void AdManager::RewardTheUser(const ads::Reward& reward) {
    if (NotifyReward) NotifyReward();
    LogReward(reward);
}

void AdManager::LogReward(const ads::Reward& reward) {
    Debug::Log("Rewarded ad rewarded the user. Type: " + reward.type + ", amount: " + NumberText(reward.amount) + ".");
}

void AdManager::GiveReward() {
    // Only logs; the reward itself is granted through NotifyReward.
    LogDebugAndEvent("Reward Given");
}

void AdManager::GiveRewardWithDelay() {
    StartCoroutine(RewardAfterDelay());
}

engine::Coroutine AdManager::RewardAfterDelay() {
    co_await engine::WaitForSeconds{0.2f};
    // Tested after the wait, since the delegate may have been replaced or cleared during those 0.2
    // s.
    if (NotifyReward) NotifyReward();
}

void AdManager::HandleRewardedAdFirebaseEvent() {
    // Kept under its own key, so rewarded and interstitial ads reach their milestones
    // independently.
    CountAdShown(engine().Get<engine::PlayerPrefs>(), "RewardedAdCount", "First rewarded ad shown!",
                 "Every 5th rewarded ad shown!");
}
