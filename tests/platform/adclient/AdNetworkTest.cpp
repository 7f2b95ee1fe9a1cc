/*
 * Exercises the simulated ad network through the public ad classes: initialisation, loads of the
 * four formats, scripted failures and repeatable randomness. A request is made first and its
 * callback arrives later from a pump, so the tests ask, run a known number of 1/60 s frames and
 * then look at what was recorded. Timings come from the fixture's settings, and a test that
 * changes those settings applies them before it makes its requests.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdClientTestSupport.h"
#include "platform/adclient/AppOpenAd.h"
#include "platform/adclient/BannerView.h"
#include "platform/adclient/CallbackQueue.h"
#include "platform/adclient/InterstitialAd.h"
#include "platform/adclient/MobileAds.h"
#include "platform/adclient/RewardedAd.h"

namespace engine::ads::testing {
namespace {

TEST(AdClientCallbackQueue, DeliversDueCallbacksInDueThenPostingOrderAndLeavesNewOnesForNextDrain) {
    CallbackQueue queue;
    std::vector<std::string> calls;
    // Posted first but due last, so the due time has to win over the order of posting.
    queue.Post(2.0, [&] { calls.push_back("late"); });
    queue.Post(1.0, [&] {
        calls.push_back("first");
        // Already due at 1.0 while that drain is still running, yet it has to wait for the next
        // one. Otherwise a callback that posts itself again would keep a single drain going
        // without end.
        queue.Post(1.0, [&] { calls.push_back("posted while draining"); });
    });
    queue.Post(1.0, [&] { calls.push_back("second"); });

    queue.DeliverDue(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    queue.DeliverDue(1.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "posted while draining"}));
    queue.DeliverDue(2.0 - 1e-9);  // a summed fixed step lands just under the due time
    EXPECT_EQ(calls.back(), "late");
    EXPECT_TRUE(queue.Empty());
}

using AdClientInit = AdClientTest;

TEST_F(AdClientInit, CompletionArrivesOnThePumpAfterTheLatencyWithAReadyAdapter) {
    std::optional<InitializationStatus> status;
    MobileAds::Initialize([&](const InitializationStatus& s) { status = s; });
    EXPECT_FALSE(status) << "never from inside the call";
    // The latency is 0.6 s: after 30 frames nothing may have come, and the 6 frames that follow
    // reach it.
    Run(0.5);
    EXPECT_FALSE(status);
    Run(0.1);
    ASSERT_TRUE(status);
    ASSERT_EQ(status->adapters.size(), 1u);
    EXPECT_EQ(status->adapters.begin()->second.state, AdapterState::Ready);
}

TEST_F(AdClientInit, NeverCompletesWhenTheSettingsSaySo) {
    settings.initCompletes = false;
    Apply();
    bool completed = false;
    MobileAds::Initialize([&](const InitializationStatus&) { completed = true; });
    // A hundred times the latency of 0.6 s, so a late completion would show.
    Run(60);
    EXPECT_FALSE(completed);
}

TEST_F(AdClientInit, RequestConfigurationKeepsTheTestDevices) {
    MobileAds::SetRequestConfiguration({{"6A1F0C9E2B7D4E3F8A5C1B9D0E7F2A4C"}});
    EXPECT_EQ(MobileAds::GetRequestConfiguration().testDeviceIds,
              std::vector<std::string>{"6A1F0C9E2B7D4E3F8A5C1B9D0E7F2A4C"});
}

// Loads one ad of the format and reports how it ended.
struct LoadEnd {
    // Kept apart from `filled`, so a load still under way can be told from one that failed.
    bool done = false;
    bool filled = false;
    std::optional<AdError> error;
};

// Returns before the load has ended. The callbacks write to `end` through a reference, so the
// caller has to keep it alive until the load is over, and has to pump for anything to arrive.
void LoadOne(AdFormat format, const std::string& unit, LoadEnd& end) {
    // Generic in the ad's type, so one lambda serves the three full-screen formats. A banner has
    // no such callback and reports through two members of its view, which the last case maps to
    // the same record.
    auto finish = [&end](auto ad, std::optional<AdError> error) { end = {true, ad != nullptr, std::move(error)}; };
    switch (format) {
        case AdFormat::Interstitial:
            InterstitialAd::Load(unit, AdRequest{}, finish);
            break;
        case AdFormat::Rewarded:
            RewardedAd::Load(unit, AdRequest{}, finish);
            break;
        case AdFormat::AppOpen:
            AppOpenAd::Load(unit, ScreenOrientation::LandscapeLeft, AdRequest{}, finish);
            break;
        case AdFormat::Banner: {
            auto view = BannerView::Create(unit, kBanner, AdPosition::Top);
            // The outstanding load keeps the view alive until it ends.
            view->OnBannerAdLoaded = [&end] { end = {true, true, std::nullopt}; };
            view->OnBannerAdLoadFailed = [&end](const AdError& e) { end = {true, false, e}; };
            view->Load(AdRequest{});
            break;
        }
    }
}

struct LoadCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    AdFormat format;
    std::string unit;
    // Empty leaves the unit's outcome to its fill probability.
    std::optional<LoadOutcome> failure;  // set on the unit in the settings
    double fillProbability;
    bool networkOn;
    std::optional<AdErrorCode> expected;  // none: fills
    // Seconds from the request to the callback, for failures as well as fills.
    double arrivesAfter;
};

class AdClientLoad : public AdClientTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdClientLoad, EndsAsTheNetworkSaysAfterItsLatency) {
    const LoadCase& c = GetParam();
    // The unit's settings are touched only when the case changes them, so the unknown-unit cases
    // run without gaining an entry of their own.
    if (c.failure || c.fillProbability < 1) {
        AdUnitSettings& unit = settings.adUnits[c.unit];
        unit.failure = c.failure;
        unit.fillProbability = c.fillProbability;
        Apply();
    }
    if (!c.networkOn) Device::SetReachability(NetworkReachability::NotReachable);

    LoadEnd end;
    LoadOne(c.format, c.unit, end);
    // Stops one frame short: 29 frames for a latency of 0.5 s, 479 for the timeout of 8 s. The
    // single frame that follows must bring the answer, which pins the arrival to the exact frame.
    Run(c.arrivesAfter - 1.0 / 60);
    EXPECT_FALSE(end.done) << "arrived before its latency";
    Frame();
    ASSERT_TRUE(end.done);
    EXPECT_EQ(end.filled, !c.expected);
    // Fatal on a mismatch, because the lines below read the error's content.
    ASSERT_EQ(end.error.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_EQ(end.error->GetCode(), *c.expected);
        EXPECT_NE(end.error->ToString().find("'" + c.unit + "'"), std::string::npos)
            << "the error names the unit: " << end.error->ToString();
    }
}

// The first four cases fill. The rest show what decides an outcome: an unknown unit or a lost
// network fails after the normal 0.5 s, a failure set on the unit wins over a fill probability of
// 1, and a timeout takes the 8 s of the timeout setting instead of the latency. FailToShow counts
// as a fill here because it concerns showing, not loading.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdClientLoad,
    ::testing::Values(
        LoadCase{"TestInterstitialFills", AdFormat::Interstitial, kTestInterstitial, {}, 1, true, {}, 0.5},
        LoadCase{"TestRewardedFills", AdFormat::Rewarded, kTestRewarded, {}, 1, true, {}, 0.5},
        LoadCase{"TestAppOpenFills", AdFormat::AppOpen, kTestAppOpen, {}, 1, true, {}, 0.5},
        LoadCase{"TestBannerFills", AdFormat::Banner, kTestBanner, {}, 1, true, {}, 0.5},
        LoadCase{"UnknownUnit",
                 AdFormat::Interstitial,
                 "ca-app-pub-0000000000000000/1",
                 {},
                 1,
                 true,
                 AdErrorCode::InvalidRequest,
                 0.5},
        LoadCase{"EmptyUnitIsUnknown", AdFormat::Rewarded, "", {}, 1, true, AdErrorCode::InvalidRequest, 0.5},
        LoadCase{"UnknownBannerUnit", AdFormat::Banner, "nope", {}, 1, true, AdErrorCode::InvalidRequest, 0.5},
        LoadCase{"NetworkOff", AdFormat::Interstitial, kTestInterstitial, {}, 1, false, AdErrorCode::NetworkError, 0.5},
        LoadCase{"NetworkOffBanner", AdFormat::Banner, kTestBanner, {}, 1, false, AdErrorCode::NetworkError, 0.5},
        LoadCase{"NoFillOverridesTestUnit", AdFormat::Interstitial, kTestInterstitial, LoadOutcome::NoFill, 1, true,
                 AdErrorCode::NoFill, 0.5},
        LoadCase{"ZeroFillProbability", AdFormat::AppOpen, kTestAppOpen, {}, 0, true, AdErrorCode::NoFill, 0.5},
        LoadCase{"NetworkErrorMode", AdFormat::Rewarded, kTestRewarded, LoadOutcome::NetworkError, 1, true,
                 AdErrorCode::NetworkError, 0.5},
        LoadCase{"TimeoutArrivesAfterTheTimeout", AdFormat::Interstitial, kTestInterstitial, LoadOutcome::Timeout, 1,
                 true, AdErrorCode::Timeout, 8.0},
        LoadCase{"FailToShowStillLoads",
                 AdFormat::Interstitial,
                 kTestInterstitial,
                 LoadOutcome::FailToShow,
                 1,
                 true,
                 {},
                 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdClientTest, ScriptedOutcomesAreUsedInOrderBeforeTheUnitsDefault) {
    AdUnitSettings& unit = settings.adUnits[kTestRewarded];
    // Each load uses up one entry. The first two fail, the third fills, and the fourth finds the
    // list empty and falls back on the unit's own failure, NoFill.
    unit.outcomes = {LoadOutcome::NoFill, LoadOutcome::NetworkError, LoadOutcome::Fill};
    unit.failure = LoadOutcome::NoFill;
    Apply();
    std::vector<std::optional<AdErrorCode>> ends;
    for (int i = 0; i < 4; ++i) {
        LoadEnd end;
        LoadOne(AdFormat::Rewarded, kTestRewarded, end);
        // Exactly the fixed latency, so each load ends before the next one is asked for and the
        // order of the outcomes is certain.
        Run(0.5);
        ASSERT_TRUE(end.done);
        ends.push_back(end.error ? std::optional(end.error->GetCode()) : std::nullopt);
    }
    EXPECT_EQ(ends, (std::vector<std::optional<AdErrorCode>>{AdErrorCode::NoFill, AdErrorCode::NetworkError,
                                                             std::nullopt, AdErrorCode::NoFill}));
}

TEST_F(AdClientTest, TheSameSeedGivesTheSameFillsAndLatencies) {
    auto play = [this](std::uint64_t seed) {
        // Both the network and the clock start afresh, so two plays can differ only by their seed.
        AdNetwork::Reset();
        now = 0;
        settings.seed = seed;
        settings.loadLatencySeconds = {0.1, 2.0};
        settings.adUnits[kTestInterstitial].fillProbability = 0.5;
        Apply();
        std::string trace;
        // All 24 loads are asked for at time 0 with latencies spread from 0.1 s to 2 s. The trace
        // is written in order of arrival, a letter for the outcome and then the time in whole
        // frames, so a change in outcome, latency or order changes the text.
        for (int i = 0; i < 24; ++i) {
            InterstitialAd::Load(kTestInterstitial, AdRequest{}, [&](auto ad, auto) {
                // Appended: GCC 12 misreads "…" + std::string as an overlapping copy (-Wrestrict).
                trace.append(ad ? "F" : "-").append(std::to_string(static_cast<int>(now * 60))).append(" ");
            });
        }
        // Just past the longest latency: every callback writes to the local trace and has to
        // arrive before it is returned.
        Run(2.1);
        return trace;
    };
    const std::string first = play(7);
    EXPECT_EQ(play(7), first);
    EXPECT_NE(play(8), first);
    // Both outcomes have to occur, or equal traces would say nothing about the random fills.
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(AdClientTest, CallbacksComeOnlyFromThePumpEvenWithoutLatency) {
    settings.initLatencySeconds = 0;
    settings.loadLatencySeconds = {0, 0};
    Apply();
    MobileAds::Initialize([&](const InitializationStatus&) {
        calls.push_back("initialised");
        InterstitialAd::Load(kTestInterstitial, AdRequest{}, [&](auto, auto) { calls.push_back("loaded"); });
    });
    EXPECT_TRUE(calls.empty());
    // The clock has not moved, so with zero latency the pump alone releases the callback. The load
    // asked for inside it is due at the same time but is held for the second pump.
    AdNetwork::Pump(now);
    EXPECT_EQ(calls, std::vector<std::string>{"initialised"}) << "a load asked for inside a pump waits for the next";
    AdNetwork::Pump(now);
    EXPECT_EQ(calls, (std::vector<std::string>{"initialised", "loaded"}));
}

TEST_F(AdClientTest, TheNetworkRecordsEachLoadRequestWithItsKeywords) {
    auto view = BannerView::Create(kTestBanner, kBanner, AdPosition::Top);
    view->Load(AdRequest{}.AddKeyword("admob:smallbanner"));
    // A null callback is accepted. Nothing is pumped in this test, so the requests are recorded
    // when they are made, in that order, not when they end.
    InterstitialAd::Load(kTestInterstitial, AdRequest{}.AddKeyword("admob-interstitial"), nullptr);
    RewardedAd::Load(kTestRewarded, AdRequest{}, nullptr);
    const auto& loads = AdNetwork::LoadRequests();
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[0].format, AdFormat::Banner);
    EXPECT_EQ(loads[0].adUnitId, kTestBanner);
    EXPECT_EQ(loads[0].keywords, std::vector<std::string>{"admob:smallbanner"});
    EXPECT_EQ(loads[1].format, AdFormat::Interstitial);
    EXPECT_EQ(loads[1].keywords, std::vector<std::string>{"admob-interstitial"});
    EXPECT_EQ(loads[2].format, AdFormat::Rewarded);
    EXPECT_TRUE(loads[2].keywords.empty());
}

}  // namespace
}  // namespace engine::ads::testing
