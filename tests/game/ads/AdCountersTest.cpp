// The two persisted counters of shown ads and the first-view flag.
#include <climits>
#include <string>
#include <vector>

#include "AdTestSupport.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One call of one counter: the value stored beforehand, the single line it may log and the value
// it must leave in the file.
struct CounterCase {
    const char* name;
    // A pointer to member lets one test body drive both the interstitial and the rewarded counter.
    void (AdManager::*count)();
    const char* key;
    int stored;        // -1: never stored
    const char* line;  // nullptr: none
    int after;
};

class AdCounter : public AdManagerTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(AdCounter, LogsTheFirstAndEveryFifthAndStoresAtOnce) {
    const CounterCase& c = GetParam();
    // Stored before Boot, so the manager starts with it. A value of -1 leaves the key out, which
    // must count like a stored 0: both go to 1.
    if (c.stored >= 0) prefs().SetInt(c.key, c.stored);
    Boot();
    // Taken after Boot, so the start-up lines are not compared.
    const auto mark = Mark();
    (Ads().*c.count)();
    if (c.line)
        EXPECT_THAT(Since(mark), ElementsAre(c.line));
    else
        EXPECT_THAT(Since(mark), IsEmpty());
    // Flushed: a fresh read of the file has it.
    prefs().Open(dataDir / "prefs.json");
    // The fallback of -1 makes a missing key fail, since no row expects that value.
    EXPECT_EQ(prefs().GetInt(c.key, -1), c.after);
}

// A line appears when the new count is 1 or a multiple of 5: 4 becomes 5 and 9 becomes 10, each
// with a line, while 5 to 6 and 1 to 2 are silent. At INT_MAX the count stays where it is, because
// one more would overflow a signed int, and nothing is logged.
INSTANTIATE_TEST_SUITE_P(
    AdManager, AdCounter,
    ::testing::Values(CounterCase{"InterstitialFresh", &AdManager::HandleInterstitialAdFirebaseEvent,
                                  "InterstitialAdCount", -1, "First interstitial ad shown!", 1},
                      CounterCase{"InterstitialZero", &AdManager::HandleInterstitialAdFirebaseEvent,
                                  "InterstitialAdCount", 0, "First interstitial ad shown!", 1},
                      CounterCase{"InterstitialFifth", &AdManager::HandleInterstitialAdFirebaseEvent,
                                  "InterstitialAdCount", 4, "Every 5th interstitial ad shown!", 5},
                      CounterCase{"InterstitialSixth", &AdManager::HandleInterstitialAdFirebaseEvent,
                                  "InterstitialAdCount", 5, nullptr, 6},
                      CounterCase{"InterstitialAtTheLimit", &AdManager::HandleInterstitialAdFirebaseEvent,
                                  "InterstitialAdCount", INT_MAX, nullptr, INT_MAX},
                      CounterCase{"RewardedFresh", &AdManager::HandleRewardedAdFirebaseEvent, "RewardedAdCount", -1,
                                  "First rewarded ad shown!", 1},
                      CounterCase{"RewardedTenth", &AdManager::HandleRewardedAdFirebaseEvent, "RewardedAdCount", 9,
                                  "Every 5th rewarded ad shown!", 10},
                      CounterCase{"RewardedSecond", &AdManager::HandleRewardedAdFirebaseEvent, "RewardedAdCount", 1,
                                  nullptr, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, TheFirstViewFlagIsSetOnceAndNotFlushed) {
    Boot();
    Ads().firebaseEventsHandler();
    EXPECT_EQ(prefs().GetInt("iADWatched", 0), 1);
    // Opening the file again replaces the values in memory, so a flag that was set but not flushed
    // is gone.
    prefs().Open(dataDir / "prefs.json");
    EXPECT_FALSE(prefs().HasKey("iADWatched"));

    // A value other than the handler's own 1 shows whether it overwrites a flag that is already
    // there.
    prefs().SetInt("iADWatched", 7);
    Ads().firebaseEventsHandler();
    EXPECT_EQ(prefs().GetInt("iADWatched", 0), 7);
}

}  // namespace
}  // namespace game::testing
