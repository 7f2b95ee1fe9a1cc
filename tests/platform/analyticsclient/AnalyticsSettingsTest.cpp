/*
 * Checks the settings record, which holds the names of key settings and not the keys, and the
 * lookup that turns a name into a key. A record is loaded from JSON or filled entry by entry;
 * either way a bad value is logged and leaves no partial change. The key itself is read from the
 * environment first and then from local-settings.json in the data folder. Tests capture the log in
 * a sink, so the moment a sink is created decides which lines are counted.
 */
#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"
#include "platform/analyticsclient/LocalSettings.h"
#include "platform/analyticsclient/Settings.h"
#include "platform/core/Debug.h"
#include "platform/device/Device.h"

namespace engine::analytics {
namespace {

using testing::TempDir;

TEST(AnalyticsSettingsTest, ShippedRecordNamesTheKeySettings) {
    MemoryLogSink log;
    const Settings settings = Settings::Load(Settings::DefaultFile());
    // A well-formed record loads without a single log line.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(settings.Platforms(), (std::vector<std::string>{"Android", "iOS"}));
    for (int i = 0; i < settings.PlatformCount(); ++i) {
        // Both platforms name the same two settings, so one pair of keys serves either.
        EXPECT_EQ(settings.GameKeySetting(i), "HH_GA_GAME_KEY");
        EXPECT_EQ(settings.SecretKeySetting(i), "HH_GA_SECRET_KEY");
        EXPECT_EQ(settings.Build(i), "");
    }
}

TEST(AnalyticsSettingsTest, BrokenFileIsOneErrorNamingFileAndField) {
    struct Case {
        std::string text;
        std::string field;  // what the message must name after the file
    };
    // The inside of a valid entry without its braces, so a case can add a field after it, such as
    // a build of 7, before closing the record.
    const std::string entry = R"("platform": "Android", "gameKeySetting": "G", "secretKeySetting": "S")";
    // Places are written as paths with list positions from 0, so /platforms/1/platform is the name
    // in the second entry. That case lists Android and android, which count as the same platform.
    const std::vector<Case> cases = {
        {"{\"platforms\": [", "not valid JSON"},
        {"[]", "/: expected a record, found a list"},
        {"{}", "/platforms: missing"},
        {R"({"platforms": [], "keys": 1})", "/keys: unknown field 'keys'"},
        {R"({"platforms": [], "collectorUrl": 5})", "/collectorUrl: expected a text"},
        {R"({"platforms": {}})", "/platforms: expected a list"},
        {R"({"platforms": [3]})", "/platforms/0: expected a record"},
        {R"({"platforms": [{"gameKeySetting": "G", "secretKeySetting": "S"}]})", "/platforms/0/platform: missing"},
        {R"({"platforms": [{"platform": 1, "gameKeySetting": "G", "secretKeySetting": "S"}]})",
         "/platforms/0/platform: expected a text"},
        {R"({"platforms": [{"platform": "", "gameKeySetting": "G", "secretKeySetting": "S"}]})",
         "/platforms/0/platform: expected a platform name"},
        {R"({"platforms": [{)" + entry +
             R"(}, {"platform": "android", "gameKeySetting": "G", "secretKeySetting": "S"}]})",
         "/platforms/1/platform: platform listed twice"},
        {R"({"platforms": [{"platform": "iOS", "secretKeySetting": "S"}]})", "/platforms/0/gameKeySetting: missing"},
        {R"({"platforms": [{"platform": "iOS", "gameKeySetting": "G", "secretKeySetting": "9f86d081884c7d65"}]})",
         "/platforms/0/secretKeySetting: expected a setting name"},
        {R"({"platforms": [{)" + entry + R"(, "build": 7}]})", "/platforms/0/build: expected a text"},
        {R"({"platforms": [{)" + entry + R"(, "gameKey": "abc"}]})", "/platforms/0/gameKey: unknown field 'gameKey'"},
        {R"({"platforms": [], "collectorUrl": 5})", "/collectorUrl: expected a text"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = dir.Write("Settings.json", c.text);
        // A new sink for each case, so exactly one line is expected however many cases have run.
        MemoryLogSink log;
        const Settings settings = Settings::Load(file);
        // A fault anywhere empties the whole record: in the case listed twice the first entry is
        // valid and is still not kept.
        EXPECT_EQ(settings.PlatformCount(), 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string message = log.Lines()[0].text;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the file's path.
        EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
        // One case puts a key-like value where a setting name belongs; the message may name the
        // field but not quote the value.
        EXPECT_EQ(message.find("9f86d081884c7d65"), std::string::npos) << message;
    }
    // A missing file behaves like a broken one: an empty record and one line.
    MemoryLogSink log;
    EXPECT_EQ(Settings::Load(dir / "absent.json").PlatformCount(), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// What the game's settings population does: empty the list, add one platform, fill entry 0.
TEST(AnalyticsSettingsTest, GamePopulatesEntries) {
    Settings settings = Settings::Load(Settings::DefaultFile());
    // Empties the shipped entries first, so the platform added next gets index 0.
    settings.ClearPlatforms();
    EXPECT_EQ(settings.AddPlatform("iOS"), 0);
    settings.SetGameKeySetting(0, "MY_GAME_KEY");
    settings.SetSecretKeySetting(0, "MY_SECRET_KEY");
    settings.SetBuild(0, "1.4");
    EXPECT_EQ(settings.Platforms(), std::vector<std::string>{"iOS"});
    // The lookup ignores case and gives -1 for a platform that is not listed.
    EXPECT_EQ(settings.IndexOfPlatform("ios"), 0);
    EXPECT_EQ(settings.IndexOfPlatform("Android"), -1);
    EXPECT_EQ(settings.GameKeySetting(0), "MY_GAME_KEY");
    EXPECT_EQ(settings.SecretKeySetting(0), "MY_SECRET_KEY");
    EXPECT_EQ(settings.Build(0), "1.4");

    // A copy taken before five bad calls; comparing it afterwards shows that none of them changed
    // the record.
    const Settings before = settings;
    // Created here so that the valid calls above are not part of the count.
    MemoryLogSink log;
    EXPECT_EQ(settings.AddPlatform("IOS"), 0);        // already listed: warning
    EXPECT_EQ(settings.AddPlatform(""), -1);          // error
    settings.SetBuild(1, "2.0");                      // no entry 1: error
    settings.SetSecretKeySetting(0, "a1b2c3d4e5f6");  // a key, not a name: error, not echoed
    EXPECT_TRUE(settings.Platform(5).empty());        // error
    EXPECT_EQ(settings, before);
    // One line for each of the five calls, in call order, so the first is the warning about the
    // platform already listed.
    ASSERT_EQ(log.Lines().size(), 5u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("a1b2c3d4e5f6"), std::string::npos) << line.text;
}

TEST(AnalyticsSettingsTest, KeysComeFromTheEnvironmentThenTheLocalFile) {
    TempDir dataDir;
    Device::SetDataDir(dataDir.Path());
    // The names cover the three outcomes: A is in the environment and the file, B in the file
    // alone, and C in neither.
    dataDir.Write("local-settings.json", R"({"HH_TEST_KEY_A": "from-file-a", "HH_TEST_KEY_B": "from-file-b"})");
    testing::ScopedEnv a("HH_TEST_KEY_A", "from-env-a");
    // Unsets the variable in case the surrounding environment has it, as it would hide the file's
    // value.
    testing::ScopedEnv b("HH_TEST_KEY_B", nullptr);
    testing::ScopedEnv c("HH_TEST_KEY_C", nullptr);
    Settings settings;
    settings.AddPlatform("Android");
    settings.SetGameKeySetting(0, "HH_TEST_KEY_A");
    settings.SetSecretKeySetting(0, "HH_TEST_KEY_B");
    EXPECT_EQ(settings.GameKey(0), "from-env-a");
    EXPECT_EQ(settings.SecretKey(0), "from-file-b");
    settings.SetSecretKeySetting(0, "HH_TEST_KEY_C");
    // A setting found in neither place gives an empty string.
    EXPECT_EQ(settings.SecretKey(0), "");
    EXPECT_EQ(LocalSettings::Value("not a name"), "");
    Device::SetDataDir({});
}

// A release trusts no path fixed when it was built: a shared build folder is anyone's to write.
TEST(LocalSettingsTest, OnlyADevelopmentBuildReadsTheSourceTreesFile) {
    const auto files = LocalSettings::Files();
    // Must stop the test when the list is empty, since front on an empty vector is undefined.
    ASSERT_FALSE(files.empty());
    // The data folder's file comes first in either kind of build; a development build adds one
    // more after it.
    EXPECT_EQ(files.front(), Device::DataDir() / LocalSettings::kFileName);
    EXPECT_EQ(files.size(), LocalSettings::kFromSourceTree ? 2u : 1u);
}

}  // namespace
}  // namespace engine::analytics
