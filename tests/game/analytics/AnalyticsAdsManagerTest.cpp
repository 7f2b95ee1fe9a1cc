/*
 * Runs the analytics manager against scenes built from JSON text and checks what reaches the event
 * list, the log and the client's settings record. The keys come in through process-wide
 * environment variables that the scene refers to by name, so a test that needs them sets them
 * before booting the manager. The fixture clears both variables again when each test ends.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "game/analytics/AnalyticsAdsManager.h"
#include "platform/core/GameObject.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {
namespace {

using engine::analytics::AnalyticsClient;

// A printf template: the first %s takes a bare JSON true or false, the second a platform name
// inside quotes. The two key fields hold the names of environment variables, not the keys
// themselves.
constexpr const char* kManagerScene = R"({ "objects": [ { "name": "Analytics", "components": [ {
    "type": "AnalyticsAdsManager", "GameAnalyticsIntegrated": %s, "PlatformType": "%s",
    "GAGameKey": "HH_TEST_GA_GAME", "GASecretKey": "HH_TEST_GA_SECRET" } ] } ] })";

class AnalyticsAdsManagerTest : public GameTest {
protected:
    // Any platform other than 0 gives "iOS". The returned reference is the live instance, so the
    // scene must have set it by the time Load returns.
    AnalyticsAdsManager& Boot(bool integrated = true, int platform = 0) {
        char json[512];
        std::snprintf(json, sizeof json, kManagerScene, integrated ? "true" : "false",
                      platform == 0 ? "Android" : "iOS");
        Load(json, "Boot");
        return *AnalyticsAdsManager::instance;
    }
    // A null argument unsets its variable, which is how a test makes one key missing.
    static void Keys(const char* game, const char* secret) {
        game ? ::setenv("HH_TEST_GA_GAME", game, 1) : ::unsetenv("HH_TEST_GA_GAME");
        secret ? ::setenv("HH_TEST_GA_SECRET", secret, 1) : ::unsetenv("HH_TEST_GA_SECRET");
    }
    ~AnalyticsAdsManagerTest() override { Keys(nullptr, nullptr); }
};

TEST_F(AnalyticsAdsManagerTest, EmptyNameSendsNothingAndNamesGoOutAsGiven) {
    auto& manager = Boot();
    manager.SendDesignEvent("");
    manager.SendDesignEvent("GamePlay:LevelPaused:Level_12");
    EXPECT_THAT(events, ::testing::ElementsAre("GamePlay:LevelPaused:Level_12"));
}

TEST_F(AnalyticsAdsManagerTest, EventsStillReachTheLibraryWhenNotIntegrated) {
    auto& manager = Boot(false);
    EXPECT_FALSE(AnalyticsClient::Instance().IsInitialized());
    manager.SendDesignEvent("MainMenu:Started");
    EXPECT_THAT(events, ::testing::ElementsAre("MainMenu:Started"));
}

TEST_F(AnalyticsAdsManagerTest, ASecondManagerDestroysItsOwnObject) {
    auto& first = Boot();
    Load(R"({ "objects": [ { "name": "Copy", "components": [ { "type": "AnalyticsAdsManager" } ] } ] })", "Later");
    // A frame passes before the lookup, so the duplicate's removal may finish at the frame's end.
    Frames(1);
    EXPECT_EQ(AnalyticsAdsManager::instance.Get(), &first);
    EXPECT_EQ(engine::GameObject::Find(engine, "Copy"), nullptr);
}

TEST_F(AnalyticsAdsManagerTest, PopulateAllWithAMissingKeyLogsAndChangesNothing) {
    Keys("game-key", nullptr);
    auto& manager = Boot();
    // Plain auto takes a copy, so the comparison below sets the record against its earlier state
    // and not against itself.
    const auto before = AnalyticsClient::Instance().SettingsRecord();
    manager.PopulateAll();
    EXPECT_TRUE(log.Contains("Please check if the required values are filled properly and try again!"));
    EXPECT_EQ(AnalyticsClient::Instance().SettingsRecord(), before);
}

TEST_F(AnalyticsAdsManagerTest, IosPopulationLeavesOnlyIosWithTheKeysAndVersion) {
    Keys("game-key", "secret-key");
    auto& manager = Boot(true, 1);
    manager.PopulateAll();
    const auto& settings = AnalyticsClient::Instance().SettingsRecord();
    EXPECT_THAT(settings.Platforms(), ::testing::ElementsAre("iOS"));
    EXPECT_EQ(settings.GameKey(0), "game-key");
    EXPECT_EQ(settings.SecretKey(0), "secret-key");
    EXPECT_EQ(settings.Build(0), engine::Device::AppVersion());
    EXPECT_TRUE(log.Contains("Game Analytics settings updated!"));
}

TEST_F(AnalyticsAdsManagerTest, TheSecretNeverReachesTheLog) {
    Keys("game-key", "TOP-SECRET-4711");
    auto& manager = Boot();
    manager.PopulateAll();
    manager.SendDesignEvent("MainMenu:Started");
    // The empty part between the colons makes this an odd name, so whatever is logged about it is
    // searched too.
    manager.SendDesignEvent("bad::name");
    for (const auto& line : log.Lines()) EXPECT_THAT(line.text, ::testing::Not(::testing::HasSubstr("TOP-SECRET")));
}

}  // namespace
}  // namespace game::testing
