// The small and the medium banner: creation, the network check, showing, hiding, their events.
#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "platform/adclient/BannerView.h"

namespace game::testing {
namespace {

using engine::ads::AdNetwork;
using engine::ads::BannerView;
using engine::ads::LoadOutcome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the two banners by what the manager reports and by the state of the network's own views,
// which Small and Medium look up by size. Start-up creates both views hidden when there is a
// network; the tests then show, hide, recreate or click them and compare the entries added since a
// mark. Reports from the manager's own methods are there as soon as the call returns, whereas
// impressions, payments and clicks need a frame to arrive. The two banners differ in several
// rules, such as repeated shows and hiding without a network, and those differences are pinned
// here.
const BannerView* Small() {
    return AdNetwork::FindBanner(engine::ads::kBanner);
}
// Looked up afresh on each use, because creating a view again replaces the old one and a kept
// pointer would refer to the destroyed view.
const BannerView* Medium() {
    return AdNetwork::FindBanner(engine::ads::kMediumRectangle);
}

// Uses carrier data for on, where the fixture starts on a local network, so either kind of
// connection has to count as reachable. The fixture restores its own value afterwards.
void Network(bool on) {
    engine::Device::SetReachability(on ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                       : engine::NetworkReachability::NotReachable);
}

TEST_F(AdManagerTest, TheLoadedLineGivesThePixelSizeAtTheDensityAndTheResponse) {
    // Set before boot because the sizes are written when the banners load.
    AdNetwork::SetDensity(2.625f);
    BootLoaded();
    // Stops here if a view or its response is missing, since the expected lines below dereference
    // both.
    ASSERT_TRUE(Small() && Medium() && Small()->GetResponseInfo() && Medium()->GetResponseInfo());
    // Size times density: 320 x 2.625 = 840 and 50 x 2.625 = 131.25. The medium banner's 300 x 250
    // gives 787.5 and 656.25 in the same way.
    EXPECT_EQ(Count(Ad("ZR >> Admob:SmallBanner:Loaded:WithResponse:  Width : 840 Height : 131.25 " +
                       Small()->GetResponseInfo()->ToString())),
              1);
    EXPECT_EQ(Count(Ad("ZR >> Admob:MediumBanner:Loaded:WithResponse:  Width : 787.5 Height : 656.25 " +
                       Medium()->GetResponseInfo()->ToString())),
              1);
    for (const char* word : {"SmallBanner", "MediumBanner"}) {
        EXPECT_EQ(Count("event GA_Admob:" + std::string(word) + ":Loaded"), 1) << word;
        EXPECT_EQ(Count("ad loaded banner " + std::string(word)), 1) << word;
    }
}

TEST_F(AdManagerTest, OnlyTheSmallBannersFailedLoadSendsAnEvent) {
    // Both banners load from this unit in test mode, so one setting fails the two of them.
    Unit(kTestBanner).failure = LoadOutcome::NoFill;
    Apply();
    BootLoaded();
    const std::string error = "NoFill (3): No ad to show for ad unit '" + std::string(kTestBanner) + "'.";
    EXPECT_EQ(Count(Ad("ZR >> Admob:SmallBanner:FailedToLoad:WithResponse: " + error)), 1);
    EXPECT_EQ(Count("event GA_Admob:SmallBanner:FailedToLoad"), 1);
    EXPECT_EQ(Count(Ad("ZR >> Admob:MediumBanner:FailedToLoad:WithResponse: " + error)), 1);
    EXPECT_EQ(Count("event GA_Admob:MediumBanner:FailedToLoad"), 0);

    // The view stays and is not retried: a later show finds it.
    const auto loads = AdNetwork::LoadRequests().size();
    Ads().ShowSmallBanner();
    // The view counts as shown even though its load failed; a failed load does not block a show.
    EXPECT_EQ(Count("event GA_Admob:SmallBanner:Shown"), 1);
    EXPECT_EQ(AdNetwork::LoadRequests().size(), loads);
}

TEST_F(AdManagerTest, AShownBannerReportsOnItsChannelsInOrderBeforeTheLibraryShowsIt) {
    settings.adUnits[kTestBanner].valueMicros = 400;
    Apply();
    BootLoaded();
    auto mark = Mark();
    Ads().ShowSmallBanner();
    // No frame runs between the call and this check, so all five entries are written inside
    // ShowSmallBanner.
    EXPECT_THAT(Since(mark), ElementsAre(Ad("ZR >> Admob:SmallBanner:ShowCall"), "event GA_Admob:SmallBanner:ShowCall",
                                         Ad("ZR >> Admob:SmallBanner:Shown"), "event GA_Admob:SmallBanner:Shown",
                                         "ad show banner SmallBanner"));
    EXPECT_TRUE(Small()->IsShown());
    EXPECT_TRUE(Ads().isShowingBanner);

    mark = Mark();
    // The impression and the payment come from the network and need this frame. They are written
    // to the log without an event.
    Frames(1);
    EXPECT_THAT(Since(mark), ElementsAre(Ad("ZR >> Admob:SmallBanner:RecordedImpression"),
                                         Ad("ZR >> Admob:SmallBanner:Paid 400 USD.")));
    mark = Mark();
    ASSERT_EQ(AdNetwork::ClickBanner(engine::ads::kBanner), "");
    // One frame delivers the click together with the opening and closing of its content, and just
    // the click goes to all three channels.
    Frames(1);
    EXPECT_THAT(Since(mark), ElementsAre(Ad("ZR >> Admob:SmallBanner:Clicked"), "event GA_Admob:SmallBanner:Clicked",
                                         "ad clicked banner SmallBanner", Ad("ZR >> Admob:SmallBanner:ContentOpened"),
                                         Ad("ZR >> Admob:SmallBanner:ContentClosed")));
}

TEST_F(AdManagerTest, TheSmallBannerIsShownOnceAcrossScenesTheMediumOneEveryTime) {
    BootLoaded();
    Ads().ShowSmallBanner();
    // The scene changes underneath the banner; the manager and its view carry over.
    Load(R"({ "objects": [] })", "GamePlay");
    auto mark = Mark();
    Ads().ShowSmallBanner();
    // A show while the small banner is up returns before its first report, so not even the call
    // line is written.
    EXPECT_THAT(Since(mark), IsEmpty());
    EXPECT_TRUE(Small()->IsShown());

    mark = Mark();
    Ads().ShowMediumBanner();
    Ads().ShowMediumBanner();
    const std::vector<std::string> once = {Ad("ZR >> Admob:MediumBanner:ShowCall"),
                                           "event GA_Admob:MediumBanner:ShowCall", Ad("ZR >> Admob:MediumBanner:Shown"),
                                           "event GA_Admob:MediumBanner:Shown", "ad show banner MediumBanner"};
    std::vector<std::string> twice = once;
    // The medium banner has no such check, so two calls give the same five entries twice.
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Since(mark), twice);
    EXPECT_TRUE(Medium()->IsShown());

    Ads().HideMediumBanner();
    EXPECT_FALSE(Medium()->IsShown());
}

TEST_F(AdManagerTest, ShowingTheSmallBannerBeforeInitialisationClearsTheFlagAndInitialisationLeavesItHidden) {
    Boot();
    Frames(1);
    // Set by hand as though a banner were up, to see that the early call resets it.
    Ads().isShowingBanner = true;
    Ads().ShowSmallBanner();
    EXPECT_FALSE(Ads().isShowingBanner);
    // Well past completion at about 1.1 s. The early show is not remembered, so the view that
    // start-up creates stays hidden until it is asked for again.
    Run(2.0);
    ASSERT_TRUE(Small());
    EXPECT_FALSE(Small()->IsShown());
    Ads().ShowSmallBanner();
    EXPECT_TRUE(Small()->IsShown());
}

// No network while the manager initialises: no view; the first show with network asks for one
// (which arrives hidden), the next show shows it.
struct OfflineStart {
    const char* word;
    // A pointer to the manager's method, so one test body serves both banners.
    void (AdManager::*show)();
    // The matching lookup, Small or Medium; it gives null while no view exists.
    const BannerView* (*view)();
    std::vector<std::string> firstShow;
};

class BannerWithoutNetworkAtStart : public AdManagerTest, public ::testing::WithParamInterface<OfflineStart> {};

TEST_P(BannerWithoutNetworkAtStart, TheFirstShowRequestsTheViewAndTheSecondShowsIt) {
    const OfflineStart& c = GetParam();
    // Has to come before boot, as start-up checks the network when it would create the views.
    Network(false);
    // BootLoaded also asserts that start-up reached its last line, so a missing network does not
    // stall it.
    BootLoaded();
    // The small banner writes this line ahead of its network check, so it appears although no
    // request follows.
    EXPECT_EQ(log.Count("ZR >> Admob:Request: Small Banner"), 1);
    EXPECT_EQ(Count("event GA_Admob:SmallBanner:LoadRequest") + Count("event GA_Admob:MediumBanner:LoadRequest"), 0);
    EXPECT_TRUE(AdNetwork::BannerViews().empty());

    Network(true);
    auto mark = Mark();
    (Ads().*c.show)();
    // The show fails, reports that and turns into a request, all within the one call. The list
    // ends in the hide entries, which is why the new view is not visible.
    EXPECT_EQ(Since(mark), c.firstShow);
    ASSERT_TRUE(c.view());
    EXPECT_FALSE(c.view()->IsShown());

    // Gives the new view time to load, with 0.5 s to spare.
    Run(1.0);
    mark = Mark();
    (Ads().*c.show)();
    // Counts over the whole timeline, so one also proves that the first show did not report itself
    // as shown.
    EXPECT_EQ(Count("event GA_Admob:" + std::string(c.word) + ":Shown"), 1);
    EXPECT_TRUE(c.view()->IsShown());
}

// The lists differ because the small banner writes its own request and create lines and an
// analytics request, none of which the medium one has.
INSTANTIATE_TEST_SUITE_P(
    AdManager, BannerWithoutNetworkAtStart,
    ::testing::Values(
        OfflineStart{"SmallBanner",
                     &AdManager::ShowSmallBanner,
                     &Small,
                     {Ad("ZR >> Admob:SmallBanner:ShowCall"), "event GA_Admob:SmallBanner:ShowCall",
                      Ad("ZR >> Admob:SmallBanner:NotAvailable"), "event GA_Admob:SmallBanner:NotAvailable",
                      "ad failed_show banner SmallBanner", "ZR >> Admob:Request: Small Banner",
                      Ad("ZR >> Admob:SmallBanner:LoadRequest"), "event GA_Admob:SmallBanner:LoadRequest",
                      "ad request banner SmallBanner", "ZR >> Admob:Create: Small Banner",
                      Ad("ZR >> Admob:SmallBanner:HideCall"), "event GA_Admob:SmallBanner:HideCall",
                      Ad("ZR >> Admob:SmallBanner:Hidden"), "event GA_Admob:SmallBanner:Hidden"}},
        OfflineStart{"MediumBanner",
                     &AdManager::ShowMediumBanner,
                     &Medium,
                     {Ad("ZR >> Admob:MediumBanner:ShowCall"), "event GA_Admob:MediumBanner:ShowCall",
                      Ad("ZR >> Admob:MediumBanner:NotAvailable"), "event GA_Admob:MediumBanner:NotAvailable",
                      "ad failed_show banner MediumBanner", Ad("ZR >> Admob:MediumBanner:LoadRequest"),
                      "event GA_Admob:MediumBanner:LoadRequest", Ad("ZR >> Admob:MediumBanner:HideCall"),
                      "event GA_Admob:MediumBanner:HideCall", Ad("ZR >> Admob:MediumBanner:Hidden"),
                      "event GA_Admob:MediumBanner:Hidden"}}),
    [](const auto& info) { return std::string(info.param.word); });

TEST_F(AdManagerTest, AShowWithoutNetworkReportsOnlyItsCallAndKeepsTheFlag) {
    BootLoaded();
    Ads().ShowSmallBanner();
    // Leaves a hidden view and a cleared flag, so the show below is not cut short by a banner that
    // is already up.
    Ads().HideSmallBanner();
    Network(false);
    for (auto [show, word] : {std::pair{&AdManager::ShowSmallBanner, "SmallBanner"},
                              std::pair{&AdManager::ShowMediumBanner, "MediumBanner"}}) {
        const auto mark = Mark();
        (Ads().*show)();
        // The call is reported before the network check. With a view present but no network there
        // is neither a not-available report nor a new request.
        EXPECT_THAT(Since(mark), ElementsAre(Ad("ZR >> Admob:" + std::string(word) + ":ShowCall"),
                                             "event GA_Admob:" + std::string(word) + ":ShowCall"));
    }
    EXPECT_FALSE(Ads().isShowingBanner);
    EXPECT_FALSE(Small()->IsShown());
    EXPECT_FALSE(Medium()->IsShown());
}

// Without network only the medium banner hides; the small one reports its call and stays up.
TEST_F(AdManagerTest, WithoutNetworkOnlyTheMediumBannerHides) {
    BootLoaded();
    Ads().ShowSmallBanner();
    Ads().ShowMediumBanner();
    Network(false);
    auto mark = Mark();
    Ads().HideSmallBanner();
    EXPECT_THAT(Since(mark),
                ElementsAre(Ad("ZR >> Admob:SmallBanner:HideCall"), "event GA_Admob:SmallBanner:HideCall"));
    // The small banner checks the network between its call report and the actual hiding, so the
    // view and the flag stay in step.
    EXPECT_TRUE(Small()->IsShown());
    EXPECT_TRUE(Ads().isShowingBanner);

    mark = Mark();
    // The medium banner hides with no network check, so the full set of four entries appears.
    Ads().HideMediumBanner();
    EXPECT_THAT(Since(mark),
                ElementsAre(Ad("ZR >> Admob:MediumBanner:HideCall"), "event GA_Admob:MediumBanner:HideCall",
                            Ad("ZR >> Admob:MediumBanner:Hidden"), "event GA_Admob:MediumBanner:Hidden"));
    EXPECT_FALSE(Medium()->IsShown());
}

TEST_F(AdManagerTest, CreatingAViewAgainDestroysTheOldOneFirst) {
    BootLoaded();
    // Confirms the old view was loaded, which makes the unloaded view found below proof of a
    // replacement.
    ASSERT_TRUE(Small()->IsLoaded());
    auto mark = Mark();
    // Creating a view sends no load request and no hide; those belong to the request methods.
    Ads().CreateSmallBannerView();
    EXPECT_THAT(Since(mark), ElementsAre("ZR >> Admob:Create: Small Banner", Ad("ZR >> Admob:SmallBanner:Destroyed"),
                                         "event GA_Admob:SmallBanner:Destroyed"));
    // Still one view for each size, so the old one has left the network's list.
    EXPECT_EQ(AdNetwork::BannerViews().size(), 2u);
    EXPECT_FALSE(Small()->IsLoaded());  // a fresh view, nothing loaded into it yet

    mark = Mark();
    Ads().CreateMediumBannerView();
    // Unlike the small banner, the medium one writes no create line, just the destruction of its
    // old view.
    EXPECT_THAT(Since(mark),
                ElementsAre(Ad("ZR >> Admob:MediumBanner:Destroyed"), "event GA_Admob:MediumBanner:Destroyed"));
}

}  // namespace
}  // namespace game::testing
