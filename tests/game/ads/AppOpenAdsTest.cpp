// App-open ads: shown once at cold start, then on returns to the foreground within 4 hours.
#include <chrono>
#include <string>
#include <vector>

#include "AdTestSupport.h"

namespace game::testing {
namespace {

using engine::ads::AdFormat;
using engine::ads::LoadOutcome;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace std::chrono_literals;

const std::string kBackground = Ad("ZR >> Admob:AppOpen:StateChangedTo:Background");
const std::string kForeground = Ad("ZR >> Admob:AppOpen:StateChangedTo:Foreground");
// Everything one successful show reports, in order. The tests compare whole vectors, so an extra,
// missing or swapped entry fails them.
const std::vector<std::string> kShown = {Ad("ZR >> Admob:AppOpen:ShowCall"), "event GA_Admob:AppOpen:ShowCall",
                                         Ad("ZR >> Admob:AppOpen:Shown"), "event GA_Admob:AppOpen:Loaded",
                                         "ad show app_open AppOpen"};

class AppOpenTest : public AdManagerTest {
protected:
    // Away from the game for `away`, then back; what the return reported.
    std::vector<std::string> LeaveAndComeBack(std::chrono::system_clock::duration away) {
        const auto mark = Mark();
        engine::Device::NotifyAppState(engine::AppState::Background);
        Frames(1);
        // The simulated wall clock moves only here, between the two notifications, so `away` is
        // exactly what the held ad ages by. Frames alone never advance it.
        clock += away;
        engine::Device::NotifyAppState(engine::AppState::Foreground);
        Frames(1);
        return Since(mark);
    }
    // Takes `a` by value, so the appending changes a copy and the shared constants stay as they
    // are.
    static std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(AppOpenTest, TheFirstLoadedAdIsShownAtOnceAndOnlyOnceInTheProcess) {
    BootLoaded(kSplashFields, false);
    const auto& all = timeline.entries;
    // `all` refers to the live timeline, so this iterator is good only until another entry is
    // pushed. Both uses of it come before the Close below.
    auto loaded = std::find(all.begin(), all.end(), "ad loaded app_open AppOpen");
    ASSERT_NE(loaded, all.end());
    // The five entries right after the load report must be the show, which leaves no room for a
    // wait or another report between loading and showing.
    EXPECT_EQ(std::vector<std::string>(loaded + 1, loaded + 1 + static_cast<std::ptrdiff_t>(kShown.size())), kShown);
    ASSERT_TRUE(OnScreen());
    EXPECT_EQ(OnScreenFormat(), AdFormat::AppOpen);
    EXPECT_TRUE(engine.Get<Constants>().ShownOpenAd);

    auto mark = Mark();
    Close();
    Frames(1);
    EXPECT_THAT(Since(mark), ElementsAre(Ad("ZR >> Admob:AppOpen:FullScreenContentClosed"),
                                         Ad("ZR >> Admob:AppOpen:LoadRequest"), "event GA_Admob:AppOpen:LoadRequest"));
    // Longer than the 0.5 s load latency, so the replacement has arrived and could have been shown
    // if the cold-start rule applied twice.
    Run(1.0);
    EXPECT_EQ(Count("event GA_Admob:AppOpen:ShowCall"), 1);  // the next one waits for a return
    EXPECT_EQ(OnScreen(), nullptr);
    EXPECT_TRUE(Ads().IsAppOpenAdAvailable());
}

TEST_F(AppOpenTest, AColdStartAfterAnEarlierOneInTheProcessShowsNothing) {
    BootLoaded(kSplashFields, true);
    EXPECT_EQ(Count("event GA_Admob:AppOpen:ShowCall"), 0);
    EXPECT_EQ(OnScreen(), nullptr);
}

// One absence and its outcome. `shown` says whether the return shows the held ad; in the test with
// another ad on screen it says whether the held ad is still available afterwards.
struct Return {
    const char* name;
    std::chrono::minutes away;
    bool shown;
};

class AppOpenReturn : public AppOpenTest, public ::testing::WithParamInterface<Return> {};

TEST_P(AppOpenReturn, TheHeldAdIsShownOnlyWhileItIsFresh) {
    const Return& r = GetParam();
    BootLoaded();
    const auto reports = LeaveAndComeBack(r.away);
    if (r.shown) {
        EXPECT_EQ(reports, Plus({kBackground, kForeground}, kShown));
        ASSERT_TRUE(OnScreen());
        EXPECT_EQ(OnScreenFormat(), AdFormat::AppOpen);
    } else {
        // A stale ad is replaced, so that the next return finds a fresh one.
        EXPECT_THAT(reports, ElementsAre(kBackground, kForeground, Ad("ZR >> Admob:AppOpen:LoadRequest"),
                                         "event GA_Admob:AppOpen:LoadRequest"));
        EXPECT_EQ(OnScreen(), nullptr);
        // Gives the replacement its 0.5 s to load. The wall clock stands still meanwhile, so the
        // new ad is 10 minutes old at the next return, not 10 minutes plus the first absence.
        Run(1.0);
        EXPECT_EQ(LeaveAndComeBack(10min), Plus({kBackground, kForeground}, kShown));
    }
}

// The ad is loaded and left at the same wall-clock time, so its age on return equals `away`. 239
// and 240 minutes sit on either side of the limit: an ad aged exactly four hours already counts as
// stale.
INSTANTIATE_TEST_SUITE_P(AdManager, AppOpenReturn,
                         ::testing::Values(Return{"TenMinutes", 10min, true},
                                           Return{"JustUnderFourHours", 239min, true},
                                           Return{"FourHours", 240min, false}, Return{"FiveHours", 300min, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppOpenTest, AStateChangeBeforeInitialisationOnlyWritesItsLine) {
    Boot();
    // One frame is 1/60 s, well short of the 0.6 s initialisation latency, so the manager exists
    // but has no ad to show or replace.
    Frames(1);
    const auto mark = Mark();
    engine::Device::NotifyAppState(engine::AppState::Foreground);
    Frames(1);
    EXPECT_THAT(Since(mark), ElementsAre(kForeground));
}

// Whatever is on screen stays there: a return neither shows nor replaces anything while an ad is
// up, and a stale app-open ad is replaced only once nothing is shown.
class AppOpenReturnDuringAnotherAd : public AppOpenTest, public ::testing::WithParamInterface<Return> {};

TEST_P(AppOpenReturnDuringAnotherAd, ShowsAndReplacesNothing) {
    const Return& r = GetParam();
    BootLoaded();
    Ads().ShowInterstitalAd();
    // Lets the interstitial's own opening reports come out before LeaveAndComeBack takes its mark;
    // otherwise they would land among the entries compared next.
    Frames(1);
    EXPECT_THAT(LeaveAndComeBack(r.away), ElementsAre(kBackground, kForeground));
    EXPECT_EQ(OnScreenFormat(), AdFormat::Interstitial);
    Close();
    Frames(1);
    // One frame after the close is too short for a 0.5 s load, so this still judges the original
    // ad: fresh after 10 minutes, stale after 300.
    EXPECT_EQ(Ads().IsAppOpenAdAvailable(), r.shown);
}

INSTANTIATE_TEST_SUITE_P(AdManager, AppOpenReturnDuringAnotherAd,
                         ::testing::Values(Return{"TenMinutes", 10min, true}, Return{"FiveHours", 300min, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppOpenTest, TheAdOnScreenPastItsFourHoursStaysUpUntilClosedAndOnlyThenIsReplaced) {
    BootLoaded(kSplashFields, false);
    ASSERT_EQ(OnScreenFormat(), AdFormat::AppOpen);
    // The ad's age passes the limit while it is up, yet only the two state lines appear: no show
    // call and no load request.
    EXPECT_THAT(LeaveAndComeBack(300min), ElementsAre(kBackground, kForeground));
    ASSERT_TRUE(OnScreen());
    EXPECT_EQ(OnScreenFormat(), AdFormat::AppOpen);

    const auto mark = Mark();
    Close();
    Frames(1);
    EXPECT_THAT(Since(mark), ElementsAre(Ad("ZR >> Admob:AppOpen:FullScreenContentClosed"),
                                         Ad("ZR >> Admob:AppOpen:LoadRequest"), "event GA_Admob:AppOpen:LoadRequest"));
    Run(1.0);
    EXPECT_EQ(LeaveAndComeBack(10min), Plus({kBackground, kForeground}, kShown));
}

TEST_F(AppOpenTest, AFailedLoadIsReportedAndAReturnShowsNothing) {
    // Must be applied before booting, because the load that is to fail is requested during
    // start-up.
    Unit(kTestAppOpen).failure = LoadOutcome::NetworkError;
    Apply();
    BootLoaded(kSplashFields, false);
    // The load fails about 1.1 s into the 2 s run (0.6 s to initialise, 0.5 s to load). An
    // immediate retry would have failed too by about 1.6 s and made the count 2.
    EXPECT_EQ(
        Count(Ad("ZR >> Admob:AppOpen:FailedToLoad:Error:NetworkError (2): Network error while loading ad unit '" +
                 std::string(kTestAppOpen) + "'.")),
        1);
    EXPECT_EQ(Count("event GA_Admob:AppOpen:FailedToLoad"), 1);
    // With no ad held, the return writes neither a show call nor a load request.
    EXPECT_THAT(LeaveAndComeBack(10min), ElementsAre(kBackground, kForeground));
}

TEST_F(AppOpenTest, AnAdThatFailsToShowIsReportedAndReplaced) {
    // Outcomes are used up one per load, so only the start-up ad fails to show and its replacement
    // is an ordinary fill.
    Unit(kTestAppOpen).outcomes = {LoadOutcome::FailToShow};
    Apply();
    BootLoaded(kSplashFields, false);
    const auto& all = timeline.entries;
    auto failed =
        std::find(all.begin(), all.end(),
                  Ad("ZR >> Admob:AppOpen:FailedToOpenFullScreenContent:Error:FailedToShow (8): The ad failed "
                     "to present its full-screen content."));
    ASSERT_NE(failed, all.end());
    // The reload must follow the failure directly, since a failed show has no close that could ask
    // for the next ad.
    EXPECT_EQ(*(failed + 1), Ad("ZR >> Admob:AppOpen:LoadRequest"));
    Run(1.0);
    EXPECT_TRUE(Ads().IsAppOpenAdAvailable());
}

}  // namespace
}  // namespace game::testing
