/*
 * Drives interstitial, rewarded and app-open ads through loading, showing, clicking, rewarding and
 * closing. Show() and the AdNetwork operations change what is on screen at once, while the events
 * they cause are queued and reach the callbacks at the next frame, which is why tests check the
 * screen first and the call list after Frame(). The fixture loads an ad, then prefixes each
 * recorded event with the ad's format, so events of several ads can share one list. One slot on
 * screen is shared by all formats.
 */
#include <memory>
#include <string>
#include <vector>

#include "AdClientTestSupport.h"
#include "platform/adclient/AppOpenAd.h"
#include "platform/adclient/InterstitialAd.h"
#include "platform/adclient/RewardedAd.h"

namespace engine::ads::testing {
namespace {

class AdClientFullScreen : public AdClientTest {
protected:
    // Extra arguments go between the unit and the request, which is how the app-open orientation
    // gets through. The load callback writes to a local by reference, so it has to arrive within
    // the half second run here. Recording starts after the load, so the list begins with the
    // events of showing.
    template <class Ad, class... Args>
    std::shared_ptr<Ad> Loaded(const std::string& unit, Args... args) {
        std::shared_ptr<Ad> loaded;
        Ad::Load(unit, args..., AdRequest{}, [&](std::shared_ptr<Ad> ad, auto) { loaded = ad; });
        Run(0.5);
        EXPECT_TRUE(loaded) << unit;
        if (loaded) Record(*loaded);
        return loaded;
    }
    std::shared_ptr<InterstitialAd> Interstitial() { return Loaded<InterstitialAd>(kTestInterstitial); }
    std::shared_ptr<RewardedAd> Rewarded() { return Loaded<RewardedAd>(kTestRewarded); }
    std::shared_ptr<AppOpenAd> AppOpen() { return Loaded<AppOpenAd>(kTestAppOpen, ScreenOrientation::LandscapeLeft); }

    // Each callback keeps its own copy of the name and a pointer to the fixture, but nothing of
    // the ad. They therefore still work when the test has let go of the ad and the network alone
    // holds it.
    void Record(FullScreenAd& ad) {
        const std::string name(AdFormatName(ad.GetFormat()));
        ad.OnAdPaid = [this, name](const AdValue& v) {
            calls.push_back(name + " paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        };
        ad.OnAdImpressionRecorded = [this, name] { calls.push_back(name + " impression"); };
        ad.OnAdClicked = [this, name] { calls.push_back(name + " clicked"); };
        ad.OnAdFullScreenContentOpened = [this, name] { calls.push_back(name + " opened"); };
        ad.OnAdFullScreenContentClosed = [this, name] { calls.push_back(name + " closed"); };
        ad.OnAdFullScreenContentFailed = [this, name](const AdError& e) {
            calls.push_back(name + " failed " + std::string(AdErrorCodeName(e.GetCode())));
        };
    }
    // The amount is cut to a whole number so that it reads "3" and not "3.000000". A fractional
    // reward would lose its fraction in the list.
    RewardedAd::RewardCallback RewardRecorder() {
        return [this](const Reward& r) {
            calls.push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
        };
    }
    static const FullScreenAd* OnScreen() { return AdNetwork::FullScreenAdOnScreen(); }
};

TEST_F(AdClientFullScreen, ShowPutsTheAdOnScreenAtOnceAndItsEventsComeAtTheNextPump) {
    settings.adUnits[kTestInterstitial].valueMicros = 6000;
    Apply();
    auto ad = Interstitial();
    ASSERT_TRUE(ad->CanShowAd());
    ASSERT_TRUE(ad->GetResponseInfo());
    EXPECT_NE(ad->GetResponseInfo()->ToString().find(kTestInterstitial), std::string::npos);

    ad->Show();
    EXPECT_EQ(OnScreen(), ad.get());
    EXPECT_FALSE(ad->CanShowAd()) << "an ad is shown once";
    EXPECT_TRUE(calls.empty());
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"interstitial opened", "interstitial impression",
                                               "interstitial paid 6000 USD"}));
}

TEST_F(AdClientFullScreen, CloseTakesItOffScreenAndReportsClosed) {
    auto ad = AppOpen();
    EXPECT_EQ(ad->GetOrientation(), ScreenOrientation::LandscapeLeft);
    ad->Show();
    Frame();
    calls.clear();
    // An empty string means the operation succeeded; otherwise it holds the reason for the
    // refusal.
    EXPECT_EQ(AdNetwork::ClickFullScreenAd(), "");
    EXPECT_EQ(AdNetwork::CloseFullScreenAd(), "");
    EXPECT_EQ(OnScreen(), nullptr);
    // Click and close were both queued before this frame, and one frame delivers them in the order
    // they were made.
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"app-open clicked", "app-open closed"}));
}

TEST_F(AdClientFullScreen, OnlyOneFullScreenAdIsOnScreenAtATime) {
    auto first = Interstitial();
    auto second = Rewarded();
    first->Show();
    second->Show(RewardRecorder());
    EXPECT_EQ(OnScreen(), first.get());
    Frame();
    // Only the last entry is checked, because the events of the first ad were queued earlier and
    // come before the refusal.
    EXPECT_EQ(calls.back(), "rewarded failed AnotherAdShowing");
    EXPECT_TRUE(second->CanShowAd()) << "refused, not used up";

    AdNetwork::CloseFullScreenAd();
    // No frame is needed in between: closing frees the screen immediately, even while the closed
    // event is still waiting.
    second->Show(RewardRecorder());
    EXPECT_EQ(OnScreen(), second.get());
}

TEST_F(AdClientFullScreen, ScenarioOperationsFailClearlyWhenNothingFitsThem) {
    EXPECT_EQ(AdNetwork::CloseFullScreenAd(), "no full-screen ad is on screen");
    EXPECT_EQ(AdNetwork::ClickFullScreenAd(), "no full-screen ad is on screen");
    EXPECT_EQ(AdNetwork::GrantReward(), "no full-screen ad is on screen");
    auto ad = Interstitial();
    ad->Show();
    EXPECT_EQ(AdNetwork::GrantReward(), "the interstitial ad on screen grants no reward");
}

TEST_F(AdClientFullScreen, TheRewardComesBeforeClosedAndOnlyOnce) {
    settings.adUnits[kTestRewarded].rewardType = "gems";
    settings.adUnits[kTestRewarded].rewardAmount = 3;
    Apply();
    auto ad = Rewarded();
    EXPECT_EQ(ad->GetRewardItem().type, "gems");
    ad->Show(RewardRecorder());
    Frame();
    calls.clear();
    EXPECT_EQ(AdNetwork::GrantReward(), "");
    // The first grant is still queued at this point, so the ad must remember the grant itself and
    // not the delivery of its callback.
    EXPECT_EQ(AdNetwork::GrantReward(), "the reward of the ad on screen was already granted");
    AdNetwork::CloseFullScreenAd();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"reward gems 3", "rewarded closed"}));
}

TEST_F(AdClientFullScreen, ClosingBeforeTheRewardGrantsNone) {
    auto ad = Rewarded();
    ad->Show(RewardRecorder());
    Frame();
    calls.clear();
    AdNetwork::CloseFullScreenAd();
    // Waits a full second instead of one frame, so that a reward arriving late would be caught
    // too.
    Run(1);
    EXPECT_EQ(calls, std::vector<std::string>{"rewarded closed"});
}

// Pairs a format with the events expected from the automatic closing alone.
struct AutoCloseCase {
    const char* name;
    AdFormat format;
    std::vector<std::string> atClose;
};

class AdClientAutoClose : public AdClientFullScreen, public ::testing::WithParamInterface<AutoCloseCase> {};

TEST_P(AdClientAutoClose, AShownAdClosesItselfAfterTheConfiguredSeconds) {
    settings.autoCloseSeconds = 3;
    Apply();
    std::shared_ptr<FullScreenAd> ad;
    // Each format is loaded and shown through its own type, since a rewarded ad needs the reward
    // callback in Show(). The base pointer then serves for the shared checks.
    switch (GetParam().format) {
        case AdFormat::Rewarded: {
            auto rewarded = Rewarded();
            rewarded->Show(RewardRecorder());
            ad = rewarded;
            break;
        }
        case AdFormat::AppOpen: {
            auto appOpen = AppOpen();
            appOpen->Show();
            ad = appOpen;
            break;
        }
        default: {
            auto interstitial = Interstitial();
            interstitial->Show();
            ad = interstitial;
            break;
        }
    }
    // Ends a sixtieth of a second before the 3 seconds are up, with the ad still on screen. The
    // first Frame() below closes it and the second delivers the events of the closing.
    Run(3 - 1.0 / 60);
    EXPECT_EQ(OnScreen(), ad.get());
    calls.clear();
    Frame();
    EXPECT_EQ(OnScreen(), nullptr);
    Frame();
    EXPECT_EQ(calls, GetParam().atClose);
}

// A rewarded ad that runs to its end counts as watched, so its reward is granted before it closes,
// unlike one closed early by hand.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdClientAutoClose,
    ::testing::Values(AutoCloseCase{"Interstitial", AdFormat::Interstitial, {"interstitial closed"}},
                      AutoCloseCase{"AppOpen", AdFormat::AppOpen, {"app-open closed"}},
                      AutoCloseCase{
                          "RewardedWatchedToTheEnd", AdFormat::Rewarded, {"reward coins 10", "rewarded closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdClientFullScreen, WithoutAutoCloseAnAdStaysUntilClosed) {
    auto ad = Interstitial();
    ad->Show();
    Run(120);
    EXPECT_EQ(OnScreen(), ad.get());
}

TEST_F(AdClientFullScreen, AnAdThatCannotBeShownReportsWhyThroughTheFailedEvent) {
    settings.adUnits[kTestInterstitial].failure = LoadOutcome::FailToShow;
    settings.adUnits[kTestRewarded].expiresAfterSeconds = 10;
    Apply();
    auto failing = Interstitial();
    auto used = AppOpen();
    auto expiring = Rewarded();
    // Takes the rewarded ad to its 10 second expiry. The other two have no such limit set here.
    Run(10);

    EXPECT_TRUE(failing->CanShowAd()) << "the network only finds out when asked to show it";
    failing->Show();
    EXPECT_EQ(OnScreen(), nullptr);
    used->Show();
    AdNetwork::CloseFullScreenAd();
    used->Show();
    EXPECT_FALSE(expiring->CanShowAd());
    expiring->Show(RewardRecorder());
    EXPECT_EQ(OnScreen(), nullptr);

    calls.clear();
    Frame();
    // One frame delivers the events of all three ads in the order of the calls above. The app-open
    // ad appears with a full run from opened to closed and then with the refusal of its second
    // Show().
    EXPECT_EQ(calls, (std::vector<std::string>{"interstitial failed FailedToShow", "app-open opened",
                                               "app-open impression", "app-open paid 1500 USD", "app-open closed",
                                               "app-open failed AdAlreadyUsed", "rewarded failed AdExpired"}));
}

TEST_F(AdClientFullScreen, DestroyTakesTheAdOffScreenAndDropsItsPendingEvents) {
    auto ad = Rewarded();
    ad->Show(RewardRecorder());
    // The opened and reward events are still queued here, since no frame has run, and Destroy()
    // has to discard them all.
    AdNetwork::GrantReward();
    ad->Destroy();
    EXPECT_EQ(OnScreen(), nullptr);
    EXPECT_FALSE(ad->CanShowAd());
    Run(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AdClientFullScreen, TheNetworkHoldsTheAdOnScreenWhenTheAppLetsGoOfIt) {
    // The returned pointer is a temporary that ends with this statement, so from here on only the
    // network can keep the ad alive.
    Interstitial()->Show();
    Frame();
    ASSERT_NE(OnScreen(), nullptr);
    AdNetwork::CloseFullScreenAd();
    Frame();
    EXPECT_EQ(calls.back(), "interstitial closed");
}

}  // namespace
}  // namespace engine::ads::testing
