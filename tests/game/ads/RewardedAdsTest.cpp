// Rewarded ads: the three show operations, how their callers hear of the outcome, reloads.
#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "platform/core/ObjectQueries.h"

namespace game::testing {
namespace {

using engine::ads::AdFormat;
using engine::ads::AdNetwork;
using engine::ads::LoadOutcome;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Written without the Ad() wrapping, and not dependent on a manager: the test that destroys the
// manager still expects it.
const std::string kRewardLine = "Rewarded ad rewarded the user. Type: coins, amount: 10.";
const std::string kClosed = Ad("ZR >> Admob:Rewarded:Closed");
const std::vector<std::string> kShown = {Ad("ZR >> Admob:Rewarded:ShowCall"), "event GA_Admob:Rewarded:ShowCall",
                                         Ad("ZR >> Admob:Rewarded:Shown"), "event GA_Admob:Rewarded:Shown",
                                         "ad show rewarded_video Rewarded"};
// Ends before any load request because that differs: the OnShow and delegate shows add one, the
// button after a failed first load does not.
const std::vector<std::string> kNotAvailable = {
    Ad("ZR >> Admob:Rewarded:ShowCall"), "event GA_Admob:Rewarded:ShowCall", Ad("ZR >> Admob:Rewarded:NotAvailable"),
    "event GA_Admob:Rewarded:NotAvailable", "ad failed_show rewarded_video Rewarded"};

class RewardedTest : public AdManagerTest {
protected:
    // Callbacks that note themselves on the timeline, so their order against the log shows.
    AdManager::RewardUserDelegate Delegate(std::string name = "delegate") {
        // The name is copied because the manager keeps the callback after the call that passed it.
        // The fixture is only pointed to and must outlive it.
        return [this, name] { timeline.entries.push_back(name); };
    }
    AdManager::ShowCallback OnShow(std::string name = "onShow") {
        return [this, name](bool shown) { timeline.entries.push_back(name + (shown ? " true" : " false")); };
    }
    // The log lines and callbacks since `mark`, without the events that go with the lines.
    std::vector<std::string> Outcome(std::size_t mark) const {
        std::vector<std::string> kept;
        // Entries are dropped by prefix, so a callback named "ad ..." or "event ..." would vanish.
        // kRewardLine stays, since it begins with "Rewarded".
        for (const auto& e : Since(mark))
            if (!e.starts_with("event ") && !e.starts_with("ad ")) kept.push_back(e);
        return kept;
    }
    // Whether an interstitial shows now, that is whether no cooldown runs.
    bool InterstitialShows() {
        // Needs a loaded interstitial and an empty screen, or false could have another cause. When
        // it returns true it has shown an ad and so started a cooldown itself; ask once per test.
        Ads().ShowInterstitalAd();
        const bool shown = OnScreen() && OnScreenFormat() == AdFormat::Interstitial;
        if (shown) {
            Frames(1);
            Close();
            Frames(1);
        }
        return shown;
    }
    // Returns void because ASSERT_EQ needs that. A failed assertion leaves only this function, and
    // the calling test goes on.
    static void Reward() { ASSERT_EQ(AdNetwork::GrantReward(), ""); }
};

enum class Operation { ButtonEvent, WithOnShow, WithDelegate };

struct ShowCase {
    const char* name;
    Operation operation;
    bool rewardEarned;
    std::vector<std::string> outcome;
    bool startsCooldown;
};

class RewardedShow : public RewardedTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(RewardedShow, TheRewardComesBeforeTheCloseAndEachCallerHearsItsWay) {
    const ShowCase& c = GetParam();
    BootLoaded();
    auto mark = Mark();
    switch (c.operation) {
        case Operation::ButtonEvent:
            Ads().ShowRewardedVideoButtonEvent();
            break;
        case Operation::WithOnShow:
            Ads().ShowRewardedAdWithOnShow(OnShow());
            break;
        case Operation::WithDelegate:
            Ads().ShowRewardedAdWithDelegate(Delegate());
            break;
    }
    EXPECT_EQ(Since(mark), kShown);
    ASSERT_TRUE(OnScreen());
    Frames(1);
    EXPECT_EQ(Count(Ad("ZR >> Admob:Rewarded:Opened")), 1);

    // A second mark keeps the show report and Opened out of the outcome. Reward and close both
    // happen before the one frame, which must still deliver the reward first.
    mark = Mark();
    if (c.rewardEarned) Reward();
    Close();
    Frames(1);
    EXPECT_EQ(Outcome(mark), c.outcome);
    // Long enough for the next ad to load, short enough that a cooldown started by the show still
    // blocks the interstitial.
    Run(1.0);
    EXPECT_TRUE(Ads().IsRewardedAdReady());
    EXPECT_EQ(InterstitialShows(), !c.startsCooldown);
}

// Last in each outcome below: callers have their answers before the next ad is asked for.
const std::string kLoad = Ad("ZR >> Admob:Rewarded:LoadRequest");

// The delegate runs only when the reward was earned, and ahead of the reward line. OnShow hears
// true after Closed in both of its rows, so true means that the ad closed and says nothing about a
// reward.
INSTANTIATE_TEST_SUITE_P(
    AdManager, RewardedShow,
    ::testing::Values(
        ShowCase{"ButtonRewarded", Operation::ButtonEvent, true, {kRewardLine, kClosed, kLoad}, false},
        ShowCase{"ButtonClosedEarly", Operation::ButtonEvent, false, {kClosed, kLoad}, false},
        ShowCase{"OnShowRewarded", Operation::WithOnShow, true, {kRewardLine, kClosed, "onShow true", kLoad}, true},
        ShowCase{"OnShowClosedEarly", Operation::WithOnShow, false, {kClosed, "onShow true", kLoad}, true},
        ShowCase{"DelegateRewarded", Operation::WithDelegate, true, {"delegate", kRewardLine, kClosed, kLoad}, true},
        ShowCase{"DelegateClosedEarly", Operation::WithDelegate, false, {kClosed, kLoad}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedTest, AnAdThatClosesItselfHasBeenWatchedAndRewardsFirst) {
    // Neither Reward() nor Close() is called here; the simulator does both after 5 s. One frame
    // plus 4.9 s stays just short of that, and 0.2 s more reaches about 5.1 s.
    settings.autoCloseSeconds = 5;
    Apply();
    BootLoaded();
    Ads().ShowRewardedAdWithDelegate(Delegate());
    Frames(1);
    const auto mark = Mark();
    Run(4.9);
    EXPECT_THAT(Outcome(mark), IsEmpty());
    Run(0.2);
    EXPECT_THAT(Outcome(mark), ElementsAre("delegate", kRewardLine, kClosed, kLoad));
}

TEST_F(RewardedTest, TheButtonRewardsThroughTheDelegateAnEarlierCallLeftEvenWithNothingToShow) {
    Unit(kTestRewarded).outcomes = {LoadOutcome::NoFill};
    Apply();
    BootLoaded();
    auto mark = Mark();
    // Nothing is shown, yet the delegate is kept, and the load requested here supplies the ad for
    // the button below.
    Ads().ShowRewardedAdWithDelegate(Delegate("stored"));
    auto expected = kNotAvailable;
    expected.push_back(kLoad);
    expected.push_back("event GA_Admob:Rewarded:LoadRequest");
    EXPECT_EQ(Since(mark), expected);
    Run(1.0);

    // The button passes no delegate of its own, so the reward reaches the one stored above.
    Ads().ShowRewardedVideoButtonEvent();
    Frames(1);
    mark = Mark();
    Reward();
    Close();
    Frames(1);
    EXPECT_THAT(Outcome(mark), ElementsAre("stored", kRewardLine, kClosed, kLoad));
}

// A caller of ShowRewardedAdWithOnShow hears false only before initialisation, and true whenever
// a rewarded ad closes, whichever operation showed it.
TEST_F(RewardedTest, WithNothingToShowTheOnShowCallerIsNotCalledAndALoadIsRequested) {
    Unit(kTestRewarded).outcomes = {LoadOutcome::NoFill};
    Apply();
    BootLoaded();
    const auto mark = Mark();
    Ads().ShowRewardedAdWithOnShow(OnShow());
    auto expected = kNotAvailable;
    expected.insert(expected.end(), {kLoad, "event GA_Admob:Rewarded:LoadRequest"});
    // OnShow would leave an entry on the timeline, so the exact match also proves that it was not
    // called.
    EXPECT_EQ(Since(mark), expected);
}

TEST_F(RewardedTest, TheOnShowCallerHearsTrueAgainWhenALaterAdShownByAnotherOperationCloses) {
    BootLoaded();
    Ads().ShowRewardedAdWithOnShow(OnShow("first"));
    Frames(1);
    Close();
    Run(1.0);
    EXPECT_EQ(Count("first true"), 1);
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have two
    // different types, and the braced list needs a single one.
    for (auto show : {+[](AdManager& m) { m.ShowRewardedAdWithDelegate(nullptr); },
                      +[](AdManager& m) { m.ShowRewardedVideoButtonEvent(); }}) {
        show(Ads());
        Frames(1);
        Close();
        Run(1.0);
    }
    // One close from its own show and one from each of the other two: 1 + 2 = 3. The callback is
    // neither cleared after use nor replaced by operations that bring none.
    EXPECT_EQ(Count("first true"), 3);
    EXPECT_EQ(Count("first false"), 0);
}

// The ad may outlive the manager (at quit, say): its events then reach nothing, and the class-wide
// callbacks go with the manager, so neither they nor the manager are called again.
TEST_F(RewardedTest, AManagerDestroyedWhileItsAdIsUpHearsNothingMoreAndItsCallbacksGoWithIt) {
    BootLoaded();
    Ads().ShowRewardedAdWithOnShow(OnShow("old"));
    Frames(1);
    Close();
    Run(1.0);
    ASSERT_EQ(Count("old true"), 1);
    Ads().ShowRewardedAdWithDelegate(Delegate("old delegate"));
    Frames(1);
    // The frame that follows lets the destruction take effect, while the ad stays on screen
    // without its manager.
    engine::Destroy(Ads().gameObject());
    Frames(1);
    ASSERT_FALSE(AdManager::instance);

    auto mark = Mark();
    Reward();
    Close();
    Run(1.0);
    EXPECT_THAT(Outcome(mark), ElementsAre(kRewardLine)) << "only the library's own line";

    BootLoaded();  // a manager of a later scene
    mark = Mark();
    // The button uses a stored delegate if there is one, so this show would bring out callbacks
    // left over from the old manager.
    Ads().ShowRewardedVideoButtonEvent();
    Frames(1);
    Reward();
    Close();
    Frames(1);
    // The second ad closed with no manager to report it, so three closes leave two lines.
    EXPECT_EQ(Count(kClosed), 2) << "the first ad and the later manager's";
    EXPECT_EQ(Count("old true"), 1);
    EXPECT_EQ(Count("old delegate"), 0);
}

TEST_F(RewardedTest, AnAdThatFailsToShowIsReplacedWithoutAnAnswer) {
    Unit(kTestRewarded).outcomes = {LoadOutcome::FailToShow};
    Apply();
    BootLoaded();
    Ads().ShowRewardedAdWithOnShow(OnShow());
    const auto mark = Mark();
    Frames(1);
    EXPECT_THAT(Since(mark), ElementsAre(Ad("ZR >> Admob:Rewarded:FailedToShow:ErrorFailedToShow (8): The ad failed to "
                                            "present its full-screen content."),
                                         kLoad, "event GA_Admob:Rewarded:LoadRequest"));
    Run(1.0);
    EXPECT_TRUE(Ads().IsRewardedAdReady());
    // Counted over the whole timeline, so an answer given inside the show call, before the mark,
    // would be caught too.
    EXPECT_EQ(Count("onShow true") + Count("onShow false"), 0);
}

TEST_F(RewardedTest, AfterAFailedFirstLoadEveryButtonPressIsNotAvailableAndNoLoadIsRequested) {
    Unit(kTestRewarded).outcomes = {LoadOutcome::NetworkError};
    Apply();
    BootLoaded();
    const auto loads = LoadsOf(kTestRewarded);
    for (int press = 0; press < 3; ++press) {
        const auto mark = Mark();
        Ads().ShowRewardedVideoButtonEvent();
        // An exact match: the button adds no load request here, so each later press finds the same
        // state.
        EXPECT_EQ(Since(mark), kNotAvailable) << "press " << press;
        Run(1.0);
    }
    EXPECT_EQ(LoadsOf(kTestRewarded), loads);
}

TEST_F(RewardedTest, TheBoolShowIsSilentWhenNothingCanBeShown) {
    Unit(kTestRewarded).outcomes = {LoadOutcome::NoFill};
    Apply();
    BootLoaded();
    EXPECT_EQ(Count(Ad("ZR >> Admob:Rewarded:FailedToLoad:ErrorNoFill (3): No ad to show for ad unit '" +
                       std::string(kTestRewarded) + "'.")),
              1);
    EXPECT_EQ(Count("event GA_Admob:Rewarded:FailedToLoad"), 1);
    auto mark = Mark();
    EXPECT_FALSE(Ads().showRewardedAd());
    // With no ad to show this operation writes nothing, not even ShowCall, and requests no load.
    // The caller has just the returned false to go by.
    EXPECT_THAT(Since(mark), IsEmpty());
    EXPECT_FALSE(Ads().IsRewardedAdReady());
}

TEST_F(RewardedTest, TheBoolShowShowsALoadedAd) {
    BootLoaded();
    const auto mark = Mark();
    EXPECT_TRUE(Ads().showRewardedAd());
    EXPECT_EQ(Since(mark), kShown);
    EXPECT_EQ(OnScreenFormat(), AdFormat::Rewarded);
}

TEST_F(RewardedTest, ALoadRequestIsRefusedSilentlyWhileAnAdIsHeld) {
    BootLoaded();
    ASSERT_TRUE(Ads().IsRewardedAdReady());
    const auto loads = LoadsOf(kTestRewarded);
    const auto mark = Mark();
    Ads().LoadRewardedAd();
    // LoadInterstitialAd writes a Returned line in this case. The rewarded load gives no sign, so
    // the load count is the proof.
    EXPECT_THAT(Since(mark), IsEmpty());
    EXPECT_EQ(LoadsOf(kTestRewarded), loads);
}

TEST_F(RewardedTest, TheShownAdsOtherEventsReport) {
    Unit(kTestRewarded).valueMicros = 12000;
    Apply();
    BootLoaded();
    Ads().ShowRewardedVideoButtonEvent();
    auto mark = Mark();
    Frames(1);
    // None of these three has a GA event, and the paid line prints valueMicros unchanged, as
    // 12000.
    EXPECT_THAT(Since(mark),
                ElementsAre(Ad("ZR >> Admob:Rewarded:Opened"), Ad("ZR >> Admob:Rewarded:RecordedImpression"),
                            Ad("Rewarded ad paid 12000 USD.")));
    mark = Mark();
    ASSERT_EQ(AdNetwork::ClickFullScreenAd(), "");
    Frames(1);
    EXPECT_THAT(Since(mark), ElementsAre(Ad("ZR >> Admob:Rewarded:Clicked"), "event GA_Admob:Rewarded:Clicked",
                                         "ad clicked rewarded_video Rewarded"));
}

TEST_F(RewardedTest, GiveRewardWithDelayCallsTheDelegateAFifthOfASecondLater) {
    Unit(kTestRewarded).outcomes = {LoadOutcome::NoFill};
    Apply();
    BootLoaded();
    // Stores the delegate without showing an ad, so the call counted below can only come from
    // GiveRewardWithDelay.
    Ads().ShowRewardedAdWithDelegate(Delegate());
    Ads().GiveRewardWithDelay();
    Run(0.15);
    EXPECT_EQ(Count("delegate"), 0);
    Run(0.1);
    EXPECT_EQ(Count("delegate"), 1);

    const auto mark = Mark();
    Ads().GiveReward();
    // GiveReward writes its line and does not call the delegate here; a second "delegate" would
    // appear in this list.
    EXPECT_THAT(Since(mark), ElementsAre(Ad("Reward Given")));
}

}  // namespace
}  // namespace game::testing
