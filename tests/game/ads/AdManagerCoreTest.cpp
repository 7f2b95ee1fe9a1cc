// Start-up, the choice of ad units, the gate before initialisation, duplicates and reporting.
#include <functional>
#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "platform/adclient/BannerView.h"
#include "platform/adclient/MobileAds.h"
#include "platform/core/GameObject.h"

namespace game::testing {
namespace {

using engine::ads::AdFormat;
using engine::ads::AdNetwork;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Returns the entries from the first match of first up to and including the next match of last.
// From {a, b, c, d} with b and c it gives {b, c}. If last does not follow, the slice runs to the
// end; if first is missing, the result is empty. Either way the comparison in the test fails with
// the entries printed.
std::vector<std::string> Between(const std::vector<std::string>& all, const std::string& first,
                                 const std::string& last) {
    auto begin = std::find(all.begin(), all.end(), first);
    auto end = std::find(begin, all.end(), last);
    return {begin, end == all.end() ? end : end + 1};
}

TEST_F(AdManagerTest, InitialisationReportsThenRequestsTheFiveFormatsInOrder) {
    Boot(R"("isTest": true, "TestDeviceId": "6A1F0C9E2B7D4E3F8A5C1B9D0E7F2A4C",
            "SmallBannerAdUnitId": "prod-small", "InterstitialAdUnitId": "prod-interstitial")");
    // The start-up call is due half a second in. The looks at 0.45 and 0.55 seconds bracket it,
    // and the second also shows that the requests have not yet been finished.
    Run(0.45);
    EXPECT_FALSE(log.Contains("ZR >> Admob:Initialize Admob"));
    Run(0.1);
    EXPECT_TRUE(log.Contains("ZR >> Admob:Initialize Admob"));
    EXPECT_FALSE(log.Contains("Change State"));
    Run(1.0);

    // The timeline mixes log lines, analytics events and calls to the ad network, so this fixes
    // their order relative to each other. App open comes first, then small banner, medium banner,
    // interstitial and rewarded, and both banners are hidden straight after their request. An
    // extra or swapped entry fails the test. Spellings such as 'Interstital' are part of the
    // compared text and have to match the manager's strings exactly.
    EXPECT_THAT(
        Between(timeline.entries, "ZR >> Admob:Initialize Admob", "Change State"),
        ElementsAre("ZR >> Admob:Initialize Admob",  //
                    Ad("ZR >> Admob:Initialized"), "event GA_Admob:Initialized",
                    "ZR >> Admob:Initialized already Admob",  //
                    Ad("ZR >> Admob:AppOpen:LoadRequest"), "event GA_Admob:AppOpen:LoadRequest",
                    "ZR >> Admob:Request: Small Banner",  //
                    Ad("ZR >> Admob:SmallBanner:LoadRequest"), "event GA_Admob:SmallBanner:LoadRequest",
                    "ad request banner SmallBanner",     //
                    "ZR >> Admob:Create: Small Banner",  //
                    Ad("ZR >> Admob:SmallBanner:HideCall"), "event GA_Admob:SmallBanner:HideCall",
                    Ad("ZR >> Admob:SmallBanner:Hidden"), "event GA_Admob:SmallBanner:Hidden",
                    Ad("ZR >> Admob:MediumBanner:LoadRequest"), "event GA_Admob:MediumBanner:LoadRequest",
                    Ad("ZR >> Admob:MediumBanner:HideCall"), "event GA_Admob:MediumBanner:HideCall",
                    Ad("ZR >> Admob:MediumBanner:Hidden"), "event GA_Admob:MediumBanner:Hidden",
                    Ad("ZR >> Admob:Interstital:LoadRequest"), "event GA_Admob:Interstital:LoadRequest",
                    Ad("ZR >> Admob:Rewarded:LoadRequest"), "event GA_Admob:Rewarded:LoadRequest", "Change State"));
    EXPECT_THAT(engine::ads::MobileAds::GetRequestConfiguration().testDeviceIds, ElementsAre(kDeviceId));
}

// All five production ids are set in the scene, so any of them showing up among the loads would
// mean that isTest had been passed over.
TEST_F(AdManagerTest, IsTestChoosesThePublishedTestUnitsOverTheSceneIds) {
    Boot(R"("isTest": true, "SmallBannerAdUnitId": "prod-small", "MediumBannerAdUnitId": "prod-medium",
            "AppOpenAdUnitId": "prod-app-open", "InterstitialAdUnitId": "prod-interstitial",
            "RewardedAdUnitId": "prod-rewarded")");
    Run(2.0);
    std::vector<std::string> units, keywords;
    for (const auto& load : AdNetwork::LoadRequests()) {
        units.push_back(load.adUnitId);
        // A load without keywords is entered as an empty string, so this list keeps one entry per
        // load and lines up with the units.
        keywords.push_back(load.keywords.empty() ? "" : load.keywords.front());
        // With at most one keyword per load, looking at the front one leaves nothing out.
        EXPECT_LE(load.keywords.size(), 1u);
    }
    // The medium banner uses the same banner sample unit as the small one.
    EXPECT_THAT(units, ElementsAre(kTestAppOpen, kTestBanner, kTestBanner, kTestInterstitial, kTestRewarded));
    EXPECT_THAT(keywords, ElementsAre("", "admob:smallbanner", "ZR>>admob:mediumbanner", "admob-interstitial", ""));

    // Looked up by kBanner and kMediumRectangle, because the two share one test unit and its id
    // could not tell them apart.
    const auto* small = AdNetwork::FindBanner(engine::ads::kBanner);
    const auto* medium = AdNetwork::FindBanner(engine::ads::kMediumRectangle);
    ASSERT_TRUE(small && medium);
    EXPECT_EQ(small->GetPosition(), engine::ads::AdPosition::Top);
    EXPECT_EQ(medium->GetPosition(), engine::ads::AdPosition::BottomLeft);
    // Start-up creates and requests the banners but leaves them hidden; they appear only through a
    // show call.
    EXPECT_FALSE(small->IsShown());
    EXPECT_FALSE(medium->IsShown());
}

// RewardedAdUnitId is left out on purpose. The manager names it once, already during Boot, and
// still sends the load with an empty id, so the network's own refusal is what gets reported in the
// end.
TEST_F(AdManagerTest, WithoutIsTestTheSceneIdsGoToTheNetworkAsGivenAndAnEmptyOneIsNamed) {
    Boot(R"("isTest": false, "SmallBannerAdUnitId": "prod-small", "MediumBannerAdUnitId": "prod-medium",
            "AppOpenAdUnitId": "prod-app-open", "InterstitialAdUnitId": "prod-interstitial")");
    EXPECT_EQ(log.Count("AdManager on 'AdManager': RewardedAdUnitId is empty and isTest is off, so that "
                        "format's loads will fail"),
              1);
    Run(2.0);
    std::vector<std::string> units;
    for (const auto& load : AdNetwork::LoadRequests()) units.push_back(load.adUnitId);
    // The order is the same as with test units, and the last entry is the empty rewarded id.
    EXPECT_THAT(units, ElementsAre("prod-app-open", "prod-small", "prod-medium", "prod-interstitial", ""));
    EXPECT_TRUE(log.Contains(Ad("ZR >> Admob:Rewarded:FailedToLoad:ErrorInvalidRequest (1): Unknown ad unit id ''.")));
}

// What each operation does before the library has reported its initialisation.
struct EarlyCall {
    // Used only in the failure message, to tell which row went wrong.
    const char* name;
    // A function object, so that rows can pass arguments and check return values of operations
    // with different signatures.
    std::function<void(AdManager&)> call;
    // The exact lines expected, in order; an empty list means that the call must leave no trace.
    std::vector<std::string> reports;
};

// The table is built on first use and lives until the program ends, so the returned reference
// stays valid. Most operations are silent at this stage. The hide calls still report the call
// itself, but without the 'Hidden' line that follows once a banner exists, and LoadInterstitialAd
// reports that it returned.
const std::vector<EarlyCall>& EarlyCalls() {
    static const std::vector<EarlyCall> calls = {
        {"ShowInterstitalAd", [](AdManager& m) { m.ShowInterstitalAd(); }, {}},
        {"ShowInterstitalAdWithTimeHandling", [](AdManager& m) { m.ShowInterstitalAdWithTimeHandling(); }, {}},
        {"ShowInterstitalAdWithBool", [](AdManager& m) { m.ShowInterstitalAdWithBool(); }, {}},
        {"ShowSmallBanner", [](AdManager& m) { m.ShowSmallBanner(); }, {}},
        {"ShowMediumBanner", [](AdManager& m) { m.ShowMediumBanner(); }, {}},
        {"RequestMediumBanner", [](AdManager& m) { m.RequestMediumBanner(); }, {}},
        {"LoadRewardedAd", [](AdManager& m) { m.LoadRewardedAd(); }, {}},
        {"LoadAppOpenAd", [](AdManager& m) { m.LoadAppOpenAd(); }, {}},
        {"ShowAppOpenAd", [](AdManager& m) { m.ShowAppOpenAd(); }, {}},
        {"ShowRewardedVideoButtonEvent", [](AdManager& m) { m.ShowRewardedVideoButtonEvent(); }, {}},
        {"ShowRewardedAdWithDelegate", [](AdManager& m) { m.ShowRewardedAdWithDelegate([] {}); }, {}},
        {"showRewardedAd", [](AdManager& m) { EXPECT_FALSE(m.showRewardedAd()); }, {}},
        {"RequestSmallBanner", [](AdManager& m) { m.RequestSmallBanner(); }, {"ZR >> Admob:Request: Small Banner"}},
        {"LoadInterstitialAd",
         [](AdManager& m) { m.LoadInterstitialAd(); },
         {Ad("ZR >> Admob:Interstital:LoadRequest:Returned")}},
        {"HideSmallBanner",
         [](AdManager& m) { m.HideSmallBanner(); },
         {Ad("ZR >> Admob:SmallBanner:HideCall"), "event GA_Admob:SmallBanner:HideCall"}},
        {"HideMediumBanner",
         [](AdManager& m) { m.HideMediumBanner(); },
         {Ad("ZR >> Admob:MediumBanner:HideCall"), "event GA_Admob:MediumBanner:HideCall"}},
        {"ShowRewardedAdWithOnShow",
         [](AdManager& m) {
             // The caller must get its answer, a single false, before the call returns: the list
             // is checked right away and is local to this row.
             std::vector<bool> answers;
             m.ShowRewardedAdWithOnShow([&](bool shown) { answers.push_back(shown); });
             EXPECT_THAT(answers, ElementsAre(false));
         },
         {}},
    };
    return calls;
}

class BeforeInitialisation : public AdManagerTest, public ::testing::WithParamInterface<bool> {};

// Runs the same table in two states. With false, one frame has passed and the start-up call has
// not been made; with true, five seconds have passed, the call was made and its completion never
// comes. Operations must wait for the completion, not just for the call.
TEST_P(BeforeInitialisation, CallsDoNothingBeyondTheirFewLines) {
    const bool libraryNeverCompletes = GetParam();
    // Set and applied ahead of Boot, so the start-up call already meets it.
    settings.initCompletes = !libraryNeverCompletes;
    Apply();
    Boot();
    // Within the first half second, or long after a start-up the library never completes.
    Run(libraryNeverCompletes ? 5.0 : 1.0 / 60);
    // Confirms that the intended state was reached; without this a change in the start-up delay
    // could let both cases test the same thing.
    ASSERT_EQ(log.Contains("ZR >> Admob:Initialize Admob"), libraryNeverCompletes);
    for (const EarlyCall& c : EarlyCalls()) {
        // A new mark for each row, so that one operation's lines are not counted against the next.
        const auto mark = Mark();
        c.call(Ads());
        EXPECT_THAT(Since(mark), ElementsAreArray(c.reports)) << c.name;
    }
    // One more frame gives work that was put off a chance to show up before the loads and the
    // screen are checked.
    Frames(1);
    EXPECT_TRUE(AdNetwork::LoadRequests().empty());
    EXPECT_EQ(OnScreen(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AdManager, BeforeInitialisation, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "LibraryNeverCompletes" : "FirstHalfSecond"; });

// Covers the gap between the two states above, when the start-up call has been made and its
// completion is still on the way.
TEST_F(AdManagerTest, ASplashInterstitialRequestHalfASecondInShowsNothing) {
    Boot();
    Run(0.55);  // the splash's request comes after the manager's start-up call, before its completion
    const auto mark = Mark();
    Ads().ShowInterstitalAd();
    EXPECT_TRUE(Since(mark).empty());
}

TEST_F(AdManagerTest, ADuplicateManagerDestroysItsObjectAndDoesNothingMore) {
    BootLoaded();
    // Kept to prove that the instance is still the same object once the copy has come and gone.
    AdManager* first = &Ads();
    // Without test units and ids, a manager that carried on would warn about each empty id.
    Load(R"({ "objects": [ { "name": "Copy", "components": [ { "type": "AdManager", "isTest": false } ] } ] })",
         "MainMenu");
    Frames(1);
    EXPECT_EQ(AdManager::instance.Get(), first);
    EXPECT_EQ(engine::GameObject::Find(engine, "Copy"), nullptr);
    // Well past the half second before the start-up call, so a copy that lived on would have
    // logged a second one by now.
    Run(2.0);
    EXPECT_EQ(log.Count("ZR >> Admob:Initialize Admob"), 1);
    // The warning about an empty id puts the object's name in quotes, so a copy that got as far as
    // checking its ids would be found here.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("'Copy'"), std::string::npos) << line.text;

    // A state change reaches whoever subscribed to it; a single line shows that the copy did not
    // stay subscribed.
    engine::Device::NotifyAppState(engine::AppState::Background);
    Frames(1);
    EXPECT_EQ(log.Count(Ad("ZR >> Admob:AppOpen:StateChangedTo:Background")), 1);
}

// The matcher allows exactly one entry, so an empty text must also send no analytics event.
TEST_F(AdManagerTest, AnEmptyAdLogLineIsJustTheMarkup) {
    Boot();
    const auto mark = Mark();
    Ads().LogDebugAndEvent("");
    EXPECT_THAT(Since(mark), ElementsAre("<b><color=green></color></b>"));
}

TEST_F(AdManagerTest, WithoutAnAnalyticsManagerCustomEventsAreSkippedAndTheRestGoesOn) {
    engine.Get<Constants>().ShownOpenAd = true;
    // The second argument leaves out the analytics manager. The log lines below therefore stand
    // without the 'event GA_' entries that otherwise follow them, and the banner is shown all the
    // same.
    Boot(kSplashFields, false);
    Run(2.0);
    const auto mark = Mark();
    Ads().ShowMediumBanner();
    EXPECT_THAT(Since(mark), ElementsAre(Ad("ZR >> Admob:MediumBanner:ShowCall"), Ad("ZR >> Admob:MediumBanner:Shown"),
                                         "ad show banner MediumBanner"));
    EXPECT_TRUE(AdNetwork::FindBanner(engine::ads::kMediumRectangle)->IsShown());
}

TEST_F(AdManagerTest, ScenesCanBindTheOperationsByName) {
    BootLoaded();
    const auto mark = Mark();
    // The operation is found by its name as text, so renaming the method without its registered
    // name would break scenes that bind it. Even with a delay of zero the test lets a frame pass
    // before it looks.
    Ads().Invoke("HideMediumBanner", 0.0f);
    Frames(1);
    // Unlike the call before initialisation, this one also reports 'Hidden', since the banner
    // exists by now.
    EXPECT_THAT(Since(mark),
                ElementsAre(Ad("ZR >> Admob:MediumBanner:HideCall"), "event GA_Admob:MediumBanner:HideCall",
                            Ad("ZR >> Admob:MediumBanner:Hidden"), "event GA_Admob:MediumBanner:Hidden"));
}

}  // namespace
}  // namespace game::testing
