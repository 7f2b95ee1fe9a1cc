// Interstitials: the load cycle, the three show operations, the cooldown on game time.
#include <string>
#include <vector>

#include "AdTestSupport.h"

namespace game::testing {
namespace {

using engine::ads::AdFormat;
using engine::ads::AdNetwork;
using engine::ads::LoadOutcome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What a plain show reports during the cooldown: the call is still logged and counted, but nothing
// is shown, reported as unavailable or loaded.
const std::vector<std::string> kShowCallOnly = {Ad("ZR >> Admob:Interstital:ShowCall"),
                                                "event GA_Admob:Interstital:ShowCall"};
const std::vector<std::string> kShown = {Ad("ZR >> Admob:Interstital:ShowCall"), "event GA_Admob:Interstital:ShowCall",
                                         Ad("ZR >> Admob:Interstital:Shown"), "event GA_Admob:Interstital:Shown",
                                         "ad show interstitial Interstitial"};

// The error text as the FailedToLoad line carries it, for the given ad unit.
std::string NoFill(const char* unit) {
    return "NoFill (3): No ad to show for ad unit '" + std::string(unit) + "'.";
}

class InterstitialTest : public AdManagerTest {
protected:
    // Shows, then closes the ad and lets the next one load.
    std::vector<std::string> ShowAndClose() {
        const auto mark = Mark();
        Ads().ShowInterstitalAd();
        // Copied before any frame runs, so it holds only what the show call itself reported.
        // Opened, impression and paid reports arrive with the next frame and are left out.
        auto reports = Since(mark);
        // When nothing came on screen no time passes at all. A successful show costs one frame
        // plus 1 s of game time, which the cooldown tests have to allow for.
        if (OnScreen()) {
            Frames(1);
            Close();
            // Twice the 0.5 s load latency, so the next ad is held when this returns and a later
            // refusal cannot be due to a missing ad.
            Run(1.0);
        }
        return reports;
    }
};

struct Cooldown {
    float sceneValue;
};

class InterstitialCooldown : public InterstitialTest, public ::testing::WithParamInterface<Cooldown> {};

TEST_P(InterstitialCooldown, TheFirstLastsTheSceneValueAndEveryLaterOneTenSeconds) {
    const float first = GetParam().sceneValue;
    BootLoaded(R"("isTest": true, "TimeSinceLastInterstitial": )" + std::to_string(first));
    // Each pass shows an ad, is refused shortly before the cooldown ends, then steps just past it
    // so that the next pass can show again.
    for (float cooldown : {first, 10.0f, 10.0f}) {
        const double start = engine.time().time;
        EXPECT_EQ(ShowAndClose(), kShown) << "after a cooldown of " << cooldown;
        // Lands 0.25 s before the cooldown ends, less the time ShowAndClose took. For 3 s: 3 -
        // 0.25 - 1.02 leaves about 1.73 s to run.
        Run(cooldown - 0.25 - (engine.time().time - start));
        EXPECT_EQ(ShowAndClose(), kShowCallOnly) << "within a cooldown of " << cooldown;
        // Moves from 0.25 s before the end to 0.25 s after it. The next show succeeds only if the
        // refused call did not restart the cooldown.
        Run(0.5);
    }
}

// With 10 the first cooldown equals the later ones; 3 tells them apart and would catch a scene
// value that was kept for every show.
INSTANTIATE_TEST_SUITE_P(AdManager, InterstitialCooldown, ::testing::Values(Cooldown{10.0f}, Cooldown{3.0f}),
                         [](const auto& info) { return "First" + std::to_string(int(info.param.sceneValue)) + "s"; });

TEST_F(InterstitialTest, TheCooldownStandsStillWhileTheGameIsPaused) {
    BootLoaded();
    EXPECT_EQ(ShowAndClose(), kShown);  // 1 s of play gone
    Run(3.0);
    engine.time().timeScale = 0.0f;
    // Three times the whole cooldown in frames, but with a time scale of 0 none of it is game
    // time. A cooldown on unscaled time would be over by the next show.
    Run(30.0);
    EXPECT_EQ(ShowAndClose(), kShowCallOnly);
    engine.time().timeScale = 1.0f;
    Run(5.0);  // 9 s of play
    EXPECT_EQ(ShowAndClose(), kShowCallOnly);
    // Brings the play time since the show to about 10.2 s, just past the 10 s cooldown.
    Run(1.2);
    EXPECT_EQ(ShowAndClose(), kShown);
}

TEST_F(InterstitialTest, WithTimeHandlingTheCooldownSilencesEvenTheCall) {
    BootLoaded();
    auto mark = Mark();
    Ads().ShowInterstitalAdWithTimeHandling();
    EXPECT_EQ(Since(mark), kShown);
    Frames(1);
    Close();
    Run(1.0);
    mark = Mark();
    // About 1 s after the first show, so still within the cooldown. Unlike the plain show, this
    // one checks the cooldown before reporting the call.
    Ads().ShowInterstitalAdWithTimeHandling();
    EXPECT_THAT(Since(mark), IsEmpty());
}

TEST_F(InterstitialTest, WithoutFillEveryShowReportsNotAvailableAndAsksForALoad) {
    // One outcome per load: the start-up load and the first retry find nothing, the second retry
    // fills. The load after the close is past the end of the list and fills as well.
    Unit(kTestInterstitial).outcomes = {LoadOutcome::NoFill, LoadOutcome::NoFill, LoadOutcome::Fill};
    Apply();
    BootLoaded();
    EXPECT_EQ(Count(Ad("ZR >> Admob:Interstital:FailedToLoad:Error:" + NoFill(kTestInterstitial))), 1);
    EXPECT_EQ(Count("event GA_Admob:Interstital:FailedToLoad"), 1);

    const std::vector<std::string> notAvailable = {
        Ad("ZR >> Admob:Interstital:ShowCall"),     "event GA_Admob:Interstital:ShowCall",
        Ad("ZR >> Admob:Interstital:NotAvailable"), "event GA_Admob:Interstital:NotAvailable",
        "ad failed_show interstitial Interstitial", Ad("ZR >> Admob:Interstital:LoadRequest"),
        "event GA_Admob:Interstital:LoadRequest"};
    EXPECT_EQ(ShowAndClose(), notAvailable);
    Run(1.0);
    EXPECT_EQ(Count("event GA_Admob:Interstital:FailedToLoad"), 2);
    // Only about 1 s after the previous attempt, yet it reports NotAvailable instead of stopping
    // at the call: a show that found no ad starts no cooldown.
    EXPECT_EQ(ShowAndClose(), notAvailable);
    Run(1.0);
    EXPECT_EQ(Count("event GA_Admob:Interstital:Loaded"), 1);
    EXPECT_EQ(Count("ad loaded interstitial Interstitial"), 1);
    EXPECT_EQ(ShowAndClose(), kShown);
    EXPECT_EQ(LoadsOf(kTestInterstitial), 4u);  // start-up, two retries, and after the close
}

TEST_F(InterstitialTest, ALoadRequestWhileAnAdIsHeldOnlyWritesItsReturnedLine) {
    BootLoaded();
    ASSERT_TRUE(Ads().IsInterstitialAdAvaialble());
    const auto loads = LoadsOf(kTestInterstitial);
    const auto mark = Mark();
    Ads().LoadInterstitialAd();
    // The refusal is a log line alone, with no design event, and the unchanged request count shows
    // that nothing reached the network.
    EXPECT_THAT(Since(mark), ElementsAre(Ad("ZR >> Admob:Interstital:LoadRequest:Returned")));
    EXPECT_EQ(LoadsOf(kTestInterstitial), loads);
}

TEST_F(InterstitialTest, TheShownAdsEventsReportAndItsCloseAsksForTheNext) {
    Unit(kTestInterstitial).valueMicros = 6000;
    Apply();
    BootLoaded();
    // The latencyMillis of 500 is the fixture's 0.5 s load latency.
    EXPECT_EQ(Count(Ad("ZR >> Admob:Interstital:Loaded:Response:{\"responseId\":\"sim-4\",\"adapter\":"
                       "\"SimulatedNetwork\",\"adUnitId\":\"" +
                       std::string(kTestInterstitial) + "\",\"latencyMillis\":500}")),
              1);
    Ads().ShowInterstitalAd();
    ASSERT_TRUE(OnScreen());
    EXPECT_EQ(OnScreenFormat(), AdFormat::Interstitial);
    // Taken after the show call, so what follows is only what the next frame delivers. The 6000 in
    // the Paid line is the valueMicros figure set above.
    auto mark = Mark();
    Frames(1);
    EXPECT_THAT(Since(mark), ElementsAre(Ad("ZR >> Admob:Interstital:Opened"), "event GA_Admob:Interstital:Opened",
                                         Ad("ZR >> Admob:Interstital:RecordedImpression"),
                                         Ad("ZR >> Admob:Interstital:Paid 6000 USD.")));
    mark = Mark();
    ASSERT_EQ(AdNetwork::ClickFullScreenAd(), "");
    Close();
    Frames(1);
    // The click and the close happen before the same frame and must be reported in that order,
    // with the load request last because the close is what asks for it.
    EXPECT_THAT(Since(mark), ElementsAre(Ad("ZR >> Admob:Interstital:Clicked"), "event GA_Admob:Interstital:Clicked",
                                         "ad clicked interstitial Interstitial", Ad("ZR >> Admob:Interstital:Closed"),
                                         "event GA_Admob:Interstital:Closed", Ad("ZR >> Admob:Interstital:LoadRequest"),
                                         "event GA_Admob:Interstital:LoadRequest"));
    Run(1.0);
    EXPECT_TRUE(Ads().IsInterstitialAdAvaialble());
}

TEST_F(InterstitialTest, AnAdThatFailsToShowIsReportedAndReplaced) {
    Unit(kTestInterstitial).outcomes = {LoadOutcome::FailToShow};
    Apply();
    BootLoaded();
    Ads().ShowInterstitalAd();
    // The show call returns before the failure is known; the failure arrives with the next frame,
    // so the mark goes after the call.
    const auto mark = Mark();
    Frames(1);
    EXPECT_THAT(Since(mark),
                ElementsAre(Ad("ZR >> Admob:Interstital:FailedToOpen:ErrorFailedToShow (8): The ad failed to present "
                               "its full-screen content."),
                            Ad("ZR >> Admob:Interstital:LoadRequest"), "event GA_Admob:Interstital:LoadRequest"));
    Run(1.0);
    EXPECT_TRUE(Ads().IsInterstitialAdAvaialble());
}

// A held ad the library will no longer show must not block every reload for the rest of the run.
TEST_F(InterstitialTest, AnExpiredHeldAdIsReplacedOnTheNextShow) {
    Unit(kTestInterstitial).expiresAfterSeconds = 30;
    Apply();
    BootLoaded();
    // The ad loaded about 1.1 s into the 2 s boot, so it is now nearly 32 s old, past its 30 s
    // life. Only the interstitial unit is given an expiry.
    Run(31.0);
    EXPECT_FALSE(Ads().IsInterstitialAdAvaialble());
    const auto mark = Mark();
    Ads().ShowInterstitalAd();
    // The request must go out without a Returned line: an expired ad counts as unavailable to the
    // show and does not block the load.
    EXPECT_THAT(Since(mark),
                ElementsAre(Ad("ZR >> Admob:Interstital:ShowCall"), "event GA_Admob:Interstital:ShowCall",
                            Ad("ZR >> Admob:Interstital:NotAvailable"), "event GA_Admob:Interstital:NotAvailable",
                            "ad failed_show interstitial Interstitial", Ad("ZR >> Admob:Interstital:LoadRequest"),
                            "event GA_Admob:Interstital:LoadRequest"));
    Run(1.0);
    EXPECT_EQ(ShowAndClose(), kShown);
}

TEST_F(InterstitialTest, AnExpiredHeldAdWaitsForItsReplacementUntilNothingIsOnScreen) {
    Unit(kTestInterstitial).expiresAfterSeconds = 30;
    Apply();
    BootLoaded();
    Run(31.0);
    Ads().ShowRewardedVideoButtonEvent();
    ASSERT_EQ(OnScreenFormat(), AdFormat::Rewarded);
    auto mark = Mark();
    Ads().ShowInterstitalAd();
    // The same expired ad, but now the load is refused because the rewarded ad is on screen.
    EXPECT_EQ(Since(mark).back(), Ad("ZR >> Admob:Interstital:LoadRequest:Returned"));
    Frames(1);
    Close();
    Run(1.0);

    mark = Mark();
    Ads().ShowInterstitalAd();
    // Closing the rewarded ad did not replace the expired interstitial; it takes this next show to
    // ask for the load.
    EXPECT_EQ(Since(mark).back(), "event GA_Admob:Interstital:LoadRequest");
    Run(1.0);
    EXPECT_EQ(ShowAndClose(), kShown);
}

TEST_F(InterstitialTest, WithoutPermissionTheBoolShowWritesOneErrorAndNothingElse) {
    BootLoaded();
    int answers = 0;
    const auto mark = Mark();
    // The splash fields do not set CanShowInterstitial, so the show is refused. The callback is
    // then not called at all, not even with false, so a caller must not wait for an answer.
    Ads().ShowInterstitalAdWithBool([&](bool) { ++answers; });
    EXPECT_THAT(Since(mark), ElementsAre("ZR >> Show interstitials not permitted due to _showInterstitial: False"));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(OnScreen(), nullptr);
}

TEST_F(InterstitialTest, WithPermissionTheBoolShowIgnoresTheCooldownAndAnswersBeforeTheShow) {
    BootLoaded(R"("isTest": true, "CanShowInterstitial": true)");
    EXPECT_EQ(ShowAndClose(), kShown);  // the cooldown runs from here
    std::vector<std::string> answers;
    const auto mark = Mark();
    Ads().ShowInterstitalAdWithBool([&](bool shown) {
        // Records whether an ad was up at the moment of the answer, which is how the order of
        // answer and show is checked.
        answers.push_back(std::string(shown ? "true" : "false") + (OnScreen() ? " on screen" : " before the show"));
    });
    EXPECT_EQ(Since(mark), kShown);
    EXPECT_THAT(answers, ElementsAre("true before the show"));
    ASSERT_TRUE(OnScreen());
}

TEST_F(InterstitialTest, TheBoolShowStartsNoCooldown) {
    BootLoaded(R"("isTest": true, "CanShowInterstitial": true)");
    Ads().ShowInterstitalAdWithBool();
    Frames(1);
    Close();
    Run(1.0);
    // About 1 s after the bool show. Had that show started a cooldown, this would report the call
    // only.
    EXPECT_EQ(ShowAndClose(), kShown);
}

// One full-screen ad at a time: a show that would collide with the one on screen is not available,
// and the held interstitial is kept for later.
TEST_F(InterstitialTest, WhileAnotherFullScreenAdIsUpTheInterstitialIsNotAvailable) {
    BootLoaded(R"("isTest": true, "CanShowInterstitial": true)");
    Ads().ShowRewardedVideoButtonEvent();
    ASSERT_TRUE(OnScreen());
    std::vector<bool> answers;
    const auto mark = Mark();
    Ads().ShowInterstitalAdWithBool([&](bool shown) { answers.push_back(shown); });
    EXPECT_THAT(
        Since(mark),
        ElementsAre(Ad("ZR >> Admob:Interstital:ShowCall"), "event GA_Admob:Interstital:ShowCall",
                    Ad("ZR >> Admob:Interstital:NotAvailable"), "event GA_Admob:Interstital:NotAvailable",
                    "ad failed_show interstitial Interstitial", Ad("ZR >> Admob:Interstital:LoadRequest:Returned")));
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(OnScreenFormat(), AdFormat::Rewarded);
    Frames(1);
    Close();
    // A single frame is too short for a 0.5 s load, so the ad shown next is the one held
    // throughout.
    Frames(1);
    EXPECT_EQ(ShowAndClose(), kShown);
}

}  // namespace
}  // namespace game::testing
