/*
 * Checks banner views through what an app can observe: their pixel rectangles, whether they are
 * shown, and which events they raise. The fixture's factory wires a view's callbacks to append
 * short strings to the inherited call list, so a test compares the order of events as a list of
 * text. Control runs from a call on the view, through simulated time moved on by Run() or Frame(),
 * to the callbacks and so to the list. AdNetwork finds views by size and plays the part of the
 * screen and of the player who clicks.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AdClientTestSupport.h"
#include "platform/adclient/BannerView.h"

namespace engine::ads::testing {
namespace {

class AdClientBanner : public AdClientTest {
protected:
    // The callbacks are attached before the caller can issue a Load(), so no load result is
    // missed. They capture the fixture, which outlives the views because the tests hold those as
    // locals.
    std::shared_ptr<BannerView> Create(AdSize size, AdPosition position, const std::string& unit = kTestBanner) {
        auto view = BannerView::Create(unit, size, position);
        view->OnBannerAdLoaded = [this] { calls.push_back("loaded"); };
        view->OnBannerAdLoadFailed = [this](const AdError& e) {
            calls.push_back("failed " + std::string(AdErrorCodeName(e.GetCode())));
        };
        view->OnAdPaid = [this](const AdValue& v) { calls.push_back("paid " + std::to_string(v.valueMicros)); };
        view->OnAdImpressionRecorded = [this] { calls.push_back("impression"); };
        view->OnAdClicked = [this] { calls.push_back("clicked"); };
        view->OnAdFullScreenContentOpened = [this] { calls.push_back("opened"); };
        view->OnAdFullScreenContentClosed = [this] { calls.push_back("closed"); };
        return view;
    }
};

struct SizeCase {
    const char* name;
    AdSize size;
    AdPosition position;
    float density;
    PixelRect rect;  // on the default 2400 x 1080 screen
};

class AdClientBannerLayout : public AdClientBanner, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(AdClientBannerLayout, SizesAreTheStandardOnesAtTheDensityAndSitAtTheirPosition) {
    const SizeCase& c = GetParam();
    // A density of 0 in a case leaves the network at its default density.
    if (c.density > 0) AdNetwork::SetDensity(c.density);
    auto view = Create(c.size, c.position);
    EXPECT_FLOAT_EQ(view->GetWidthInPixels(), c.rect.width);
    EXPECT_FLOAT_EQ(view->GetHeightInPixels(), c.rect.height);
    const PixelRect r = view->GetRectInPixels();
    EXPECT_FLOAT_EQ(r.x, c.rect.x);
    EXPECT_FLOAT_EQ(r.y, c.rect.y);
    EXPECT_FLOAT_EQ(r.width, c.rect.width);
    EXPECT_FLOAT_EQ(r.height, c.rect.height);
}

// At the default density a 320x50 banner is 880 wide, so the scale is 880 / 320 = 2.75 and the
// height 50 * 2.75 = 137.5. Top centres it at x = (2400 - 880) / 2 = 760, and a bottom position
// subtracts the height from 1080, as in 1080 - 687.5 = 392.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdClientBannerLayout,
    ::testing::Values(
        SizeCase{"BannerTopCentredAtTheDefaultDensity", kBanner, AdPosition::Top, 0, {760, 0, 880, 137.5f}},
        SizeCase{"MediumRectangleBottomLeft", kMediumRectangle, AdPosition::BottomLeft, 0, {0, 392.5f, 825, 687.5f}},
        SizeCase{"BannerAtAnotherDensity", kBanner, AdPosition::Top, 2.625f, {780, 0, 840, 131.25f}},
        SizeCase{"BannerBottomRight", kBanner, AdPosition::BottomRight, 1, {2080, 1030, 320, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdClientBanner, ShowAndHideAreReadableAsScreenState) {
    auto small = Create(kBanner, AdPosition::Top);
    auto medium = Create(kMediumRectangle, AdPosition::BottomLeft);
    EXPECT_EQ(AdNetwork::BannerViews().size(), 2u);
    EXPECT_EQ(AdNetwork::FindBanner(kBanner), small.get());
    EXPECT_EQ(AdNetwork::FindBanner(kMediumRectangle), medium.get());
    EXPECT_TRUE(small->IsShown()) << "a new view is shown";

    small->Hide();
    medium->Hide();
    medium->Show();
    EXPECT_FALSE(AdNetwork::FindBanner(kBanner)->IsShown());
    EXPECT_TRUE(AdNetwork::FindBanner(kMediumRectangle)->IsShown());

    medium->Destroy();
    EXPECT_EQ(AdNetwork::FindBanner(kMediumRectangle), nullptr);
    EXPECT_FALSE(medium->IsShown());
    // Destroy() is not called on this view: letting go of the test's pointer has to be enough, so
    // the network must not keep a listed view alive.
    small.reset();
    EXPECT_TRUE(AdNetwork::BannerViews().empty()) << "a view the app lets go of leaves the screen";
}

TEST_F(AdClientBanner, ALoadedAdRecordsOneImpressionWhenFirstSeen) {
    settings.adUnits[kTestBanner].valueMicros = 400;
    Apply();
    auto view = Create(kBanner, AdPosition::Top);
    view->Load(AdRequest{});
    // Hidden before the load finishes, so the ad arrives off screen and "loaded" is the only event
    // until the view is shown.
    view->Hide();
    EXPECT_FALSE(view->GetResponseInfo());
    Run(0.5);
    EXPECT_EQ(calls, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(view->IsLoaded());
    ASSERT_TRUE(view->GetResponseInfo());
    EXPECT_NE(view->GetResponseInfo()->ToString().find(kTestBanner), std::string::npos);

    view->Show();
    view->Hide();
    view->Show();
    // Two Show() calls precede this frame, yet one impression and one payment follow, the payment
    // carrying the 400 micros configured above.
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded", "impression", "paid 400"}));
}

TEST_F(AdClientBanner, ANewerLoadReplacesOneStillOutstanding) {
    auto view = Create(kBanner, AdPosition::Top);
    view->Load(AdRequest{});
    Run(0.25);
    view->Load(AdRequest{});
    Run(0.25);
    // The first load has now had the half second that is enough in the other tests. Nothing has
    // arrived because the second call took its place and is only 0.25 seconds old.
    EXPECT_TRUE(calls.empty());
    Run(0.25);
    EXPECT_EQ(calls.front(), "loaded");
    // Counts the loads instead of comparing the whole list, since the view is shown and other
    // events may follow "loaded".
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "loaded"), 1);
}

TEST_F(AdClientBanner, AClickOpensAndClosesTheLandingPageOnlyOnAShownAd) {
    auto view = Create(kMediumRectangle, AdPosition::BottomLeft);
    EXPECT_EQ(AdNetwork::ClickBanner(kMediumRectangle), "the banner has no ad on screen to click");
    view->Load(AdRequest{});
    Run(0.5);
    Frame();
    // Drops the events of loading and first display, so that the list below holds those of the
    // click alone.
    calls.clear();
    EXPECT_EQ(AdNetwork::ClickBanner(kMediumRectangle), "");
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"clicked", "opened", "closed"}));
    EXPECT_EQ(AdNetwork::ClickBanner(kBanner), "no banner of 320x50 exists");
}

TEST_F(AdClientBanner, ADestroyedViewGetsNoEvents) {
    auto view = Create(kBanner, AdPosition::Top);
    view->Load(AdRequest{});
    view->Destroy();
    view->Load(AdRequest{});
    view->Show();
    // Twice the wait in which a load arrives elsewhere, so an empty list means the events were
    // dropped and not merely late.
    Run(1);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine::ads::testing
