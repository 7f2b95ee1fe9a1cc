// What the three full-screen formats share when loads overlap and when an ad is on screen: every
// request is reported as asked for, a later ad replaces an earlier one, and an ad on screen is
// never destroyed by a reload.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AdTestSupport.h"

namespace game::testing {
namespace {

using engine::ads::AdFormat;
using engine::ads::LoadOutcome;

struct Format {
    const char* name;
    const char* unit;
    const char* word;
    AdFormat format;
    void (AdManager::*load)();
    void (AdManager::*show)();
    const char* closedStep;
    bool logsRefusedLoad;
};

const Format kFormats[] = {
    {"Interstitial", kTestInterstitial, "Interstital", AdFormat::Interstitial, &AdManager::LoadInterstitialAd,
     &AdManager::ShowInterstitalAd, "Closed", true},
    {"AppOpen", kTestAppOpen, "AppOpen", AdFormat::AppOpen, &AdManager::LoadAppOpenAd, &AdManager::ShowAppOpenAd,
     "FullScreenContentClosed", false},
    {"Rewarded", kTestRewarded, "Rewarded", AdFormat::Rewarded, &AdManager::LoadRewardedAd,
     &AdManager::ShowRewardedVideoButtonEvent, "Closed", false},
};

class FullScreenReload : public AdManagerTest, public ::testing::WithParamInterface<Format> {
protected:
    // Boots with nothing of this format held: its start-up load finds no fill.
    void BootWithNothingHeld() {
        Unit(GetParam().unit).outcomes = {LoadOutcome::NoFill};
        Apply();
        BootLoaded();
    }
    void Load() { (Ads().*GetParam().load)(); }
    void Show() { (Ads().*GetParam().show)(); }
    std::string Line(const std::string& step) const {
        return Ad("ZR >> Admob:" + std::string(GetParam().word) + ":" + step);
    }
    std::string Event(const std::string& step) const {
        return "event GA_Admob:" + std::string(GetParam().word) + ":" + step;
    }
    // This format's Loaded lines so far.
    int LoadedLines() const {
        const std::string loaded = "Admob:" + std::string(GetParam().word) + ":Loaded:Response";
        return static_cast<int>(std::count_if(timeline.entries.begin(), timeline.entries.end(),
                                              [&](const auto& e) { return e.find(loaded) != std::string::npos; }));
    }
    // The response text of the ad on screen, as its Loaded line carried it.
    static std::string OnScreenResponse() { return OnScreen()->GetResponseInfo()->ToString(); }
};

TEST_P(FullScreenReload, TwoOutstandingLoadsAreBothReportedAndTheLaterAdIsTheOneKept) {
    BootWithNothingHeld();
    const auto loads = LoadsOf(GetParam().unit);
    const auto mark = Mark();
    Load();
    Load();
    EXPECT_EQ(Since(mark), (std::vector<std::string>{Line("LoadRequest"), Event("LoadRequest"), Line("LoadRequest"),
                                                     Event("LoadRequest")}));
    EXPECT_EQ(LoadsOf(GetParam().unit), loads + 2);

    Run(1.0);
    std::vector<std::string> loaded;
    for (const auto& e : Since(mark))
        if (e.find(":Loaded:Response") != std::string::npos) loaded.push_back(e);
    ASSERT_EQ(loaded.size(), 2u);

    Show();
    ASSERT_TRUE(OnScreen());
    EXPECT_EQ(OnScreenFormat(), GetParam().format);
    EXPECT_TRUE(loaded[1].ends_with(OnScreenResponse() + "</color></b>")) << loaded[1];
    EXPECT_FALSE(loaded[0].ends_with(OnScreenResponse() + "</color></b>")) << loaded[0];
}

TEST_P(FullScreenReload, AnAdOnScreenIsNeverDestroyedByAReloadOrByALaterAdAndClosesAsUsual) {
    BootWithNothingHeld();
    Load();
    Run(0.25);
    Load();  // still outstanding when the first ad is shown
    Run(0.3);
    Show();
    ASSERT_TRUE(OnScreen());
    ASSERT_EQ(OnScreenFormat(), GetParam().format);
    const engine::ads::FullScreenAd* first = OnScreen();
    const std::weak_ptr<const engine::ads::AdHandle> firstAlive = first->weak_from_this();
    Frames(1);

    // A reload asked for while the ad is up is refused instead of taking it off the screen.
    const auto loads = LoadsOf(GetParam().unit);
    auto mark = Mark();
    Load();
    if (GetParam().logsRefusedLoad)
        EXPECT_EQ(Since(mark), std::vector<std::string>{Line("LoadRequest:Returned")});
    else
        EXPECT_TRUE(Since(mark).empty());
    EXPECT_EQ(LoadsOf(GetParam().unit), loads);

    Run(0.5);  // the later ad arrives
    EXPECT_EQ(LoadedLines(), 2);
    EXPECT_EQ(OnScreen(), first);

    mark = Mark();
    Close();
    Frames(1);
    const auto closed = Since(mark);
    EXPECT_EQ(closed.front(), Line(GetParam().closedStep));
    EXPECT_NE(std::find(closed.begin(), closed.end(), Line("LoadRequest")), closed.end());
    EXPECT_TRUE(firstAlive.expired()) << "nothing keeps the closed ad";
    Run(1.0);
    EXPECT_EQ(LoadedLines(), 3) << "the close asked for the next ad";
}

INSTANTIATE_TEST_SUITE_P(AdManager, FullScreenReload, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
