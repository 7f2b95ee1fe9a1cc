/*
 * Tests PlayerPrefs against real files in a temporary folder made for each test. Values are set,
 * saved and read after opening the file again, so the checks see what reached the disk and not
 * just what was in memory. A log sink runs alongside, because silence after a normal load matters
 * as much as the single warning or error after a failure. Files that cannot be used must move
 * aside with their content intact while the store starts empty. The last test kills a child
 * process amid its saves and reads what it left.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/KilledChild.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged, so they can be compared with what was written. A file that cannot be
// opened gives an empty text, not an error.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any earlier content. The stream is a temporary that closes at the end of the statement,
// so the text is in the file before the next call opens it.
void WriteText(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    Engine engine;
    // A reference obtained from the engine, so the engine must stay declared above it: members are
    // initialised in the order of their declaration.
    PlayerPrefs& prefs = engine.Get<PlayerPrefs>();

    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // afterwards the string holds the real path.
        std::string pattern = (fs::temp_directory_path() / "hh-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "prefs.json";
        prefs.Open(file_);
    }

    void TearDown() override {
        // The clock and the data folder are set for the whole process. They are reset here because
        // TearDown also runs after a failed assertion, which a reset at the end of a test body
        // would miss.
        Device::SetClock(nullptr);
        Device::SetDataDir({});
        fs::remove_all(dir_);
    }

    // Acts as a restart of the game: values that were set but not saved are gone afterwards.
    void Reopen() { prefs.Open(file_); }

    // The order of a directory listing is unspecified, so callers may index the result only when
    // they have checked that it holds one file.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) found.push_back(entry.path());
        }
        return found;
    }

    std::vector<MemoryLogSink::Line> LinesAt(LogLevel level) const {
        std::vector<MemoryLogSink::Line> lines;
        for (const auto& line : log_.Lines()) {
            if (line.level == level) lines.push_back(line);
        }
        return lines;
    }

    fs::path dir_;
    fs::path file_;
    MemoryLogSink log_;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReopen) {
    prefs.SetInt("LevelsCompletedMode1", 4);
    prefs.SetInt("max", INT_MAX);
    prefs.SetInt("min", INT_MIN);
    prefs.SetString("sounds_settings_key", "False");
    prefs.SetString("empty", "");
    // Quotes, backslashes and control characters must be escaped in JSON, and the rest takes
    // several bytes per character in UTF-8.
    prefs.SetString("tricky", "quote \" backslash \\ newline \n tab \t ünïcødé 夜");
    prefs.SetString("key with spaces/and:colons", "x");
    prefs.Save();
    prefs.SetInt("unsaved", 1);

    Reopen();
    EXPECT_EQ(prefs.GetInt("LevelsCompletedMode1"), 4);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetString("sounds_settings_key"), "False");
    EXPECT_TRUE(prefs.HasKey("empty"));
    // A stored empty text is a value, so the default is not used.
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetString("tricky"), "quote \" backslash \\ newline \n tab \t ünïcødé 夜");
    EXPECT_EQ(prefs.GetString("key with spaces/and:colons"), "x");
    EXPECT_FALSE(prefs.HasKey("unsaved")) << "only Save() writes to the file";
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PlayerPrefsTest, DeletionsReachTheFileOnSave) {
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetInt("c", 3);
    prefs.Save();

    prefs.DeleteKey("b");
    // Deleting a key that does not exist must not disturb the deletion before it.
    prefs.DeleteKey("never-stored");
    prefs.Save();
    Reopen();
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(prefs.GetInt("b", -1), -1);

    prefs.DeleteAll();
    prefs.Save();
    Reopen();
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("c"));
}

TEST_F(PlayerPrefsTest, IntegersAndTextsAreDistinctKinds) {
    prefs.SetInt("n", 5);
    // Asking for the other kind gives the caller's default instead of a conversion.
    EXPECT_EQ(prefs.GetString("n", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetInt("n", 9), 5);

    prefs.SetString("n", "text now");
    EXPECT_EQ(prefs.GetInt("n", 9), 9);
    EXPECT_EQ(prefs.GetString("n"), "text now");

    // A text that looks like a number stays a text through the file.
    prefs.SetString("digits", "42");
    // The key changes kind twice before the save. Only the last value may reach the file; a text
    // left over beside the number would show up in the check for "none".
    prefs.SetInt("back to int", 1);
    prefs.SetString("back to int", "t");
    prefs.SetInt("back to int", 7);
    prefs.Save();
    Reopen();
    EXPECT_EQ(prefs.GetInt("digits", -1), -1);
    EXPECT_EQ(prefs.GetString("digits"), "42");
    EXPECT_EQ(prefs.GetInt("back to int"), 7);
    EXPECT_EQ(prefs.GetString("back to int", "none"), "none");
    EXPECT_EQ(prefs.GetInt("absent"), 0);
    EXPECT_EQ(prefs.GetString("absent"), "");
}

TEST_F(PlayerPrefsTest, IntegerLimitsLoadFromAFileWrittenByHand) {
    WriteText(file_, R"({"max": 2147483647, "min": -2147483648, "zero": 0})");
    Reopen();
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    // A stored 0 must not be mistaken for a missing key, which would give 3.
    EXPECT_EQ(prefs.GetInt("zero", 3), 0);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PlayerPrefsTest, SavedFileIsPrivateAndReplacesTheOldOne) {
    WriteText(file_, R"({"old": 1})");
    // Opened up to 0644 first, so the 0600 found later must come from the save and not from how
    // the file was created.
    ASSERT_EQ(chmod(file_.c_str(), 0644), 0);
    Reopen();
    prefs.SetInt("new", 2);
    prefs.Save();

    struct stat info {};
    ASSERT_EQ(stat(file_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::vector<fs::path> entries(fs::directory_iterator(dir_), fs::directory_iterator{});
    EXPECT_EQ(entries, std::vector<fs::path>{file_}) << "no temporary file is left behind";
    Reopen();
    // Saving writes the whole store, so keys loaded from the old file must survive alongside the
    // new one.
    EXPECT_EQ(prefs.GetInt("old"), 1);
    EXPECT_EQ(prefs.GetInt("new"), 2);
}

TEST_F(PlayerPrefsTest, UnusableFileIsKeptAsideReportedOnceAndPlayGoesOnWithDefaults) {
    struct Case {
        const char* name;
        const char* content;
        const char* reason;
    };
    // The number cases sit just past the limits: 2147483648 is INT_MAX + 1 and -2147483649 is
    // INT_MIN - 1. They must be refused, not wrapped or clamped.
    const Case cases[] = {
        {"garbage", "this is not json", "syntax error"},
        {"empty file", "", "parse error"},
        {"cut short", R"({"Throw": 1, "PPP": "ab)", "parse error"},
        {"array at top", "[1, 2, 3]", "expected an object of keys at the top level, found array"},
        {"text at top", R"("PPP")", "found string"},
        {"above int", R"({"Throw": 2147483648})", R"(key "Throw": 2147483648 is not a whole number)"},
        {"below int", R"({"Throw": -2147483649})", R"(key "Throw": -2147483649 is not a whole number)"},
        {"beyond 64 bits", R"({"Throw": 99999999999999999999})", R"(key "Throw": )"},
        {"fraction", R"({"Throw": 1.5})", R"(key "Throw": 1.5 is not a whole number)"},
        {"boolean", R"({"Throw": true})", R"(key "Throw": expected an integer or a text, found boolean)"},
        {"null", R"({"Throw": null})", "found null"},
        {"nested", R"({"Throw": {"a": 1}})", "found object"},
        {"one bad entry among good ones", R"({"PPP": 1, "iADWatched": [1]})", R"(key "iADWatched")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file set aside in the round before is removed, so that exactly one can be expected
        // below.
        for (const fs::path& aside : AsideFiles()) fs::remove(aside);
        WriteText(file_, c.content);
        log_.Clear();

        Reopen();
        const auto warnings = LinesAt(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // Appended rather than "\"" + …, which GCC 12 takes for an overlapping copy (-Wrestrict) when optimising.
        const std::string quoted = std::string("\"").append(file_.string()).append("\"");
        EXPECT_NE(warnings[0].text.find(quoted), std::string::npos) << warnings[0].text;
        EXPECT_NE(warnings[0].text.find(c.reason), std::string::npos) << warnings[0].text;
        EXPECT_FALSE(fs::exists(file_));
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), c.content);
        EXPECT_NE(warnings[0].text.find(aside[0].string()), std::string::npos) << warnings[0].text;
        // Holds for the last case as well, where PPP is a good entry: one bad entry rejects the
        // whole file, never just itself. Likewise the Throw in the text cut short is not picked
        // up.
        EXPECT_FALSE(prefs.HasKey("PPP"));
        EXPECT_EQ(prefs.GetInt("Throw", 7), 7);

        // The old name is free again, so a save creates a good file there, and opening that one
        // adds no second warning.
        prefs.SetInt("Throw", 1);
        prefs.Save();
        Reopen();
        EXPECT_EQ(prefs.GetInt("Throw"), 1);
        EXPECT_EQ(log_.Lines().size(), 1u) << "reported once";
    }
}

TEST_F(PlayerPrefsTest, FileThatCannotBeReadIsKeptAside) {
    // A folder under the file's name exists but cannot be read as a file, whichever user runs the
    // test.
    fs::create_directory(file_);
    Reopen();
    const auto warnings = LinesAt(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.find("could not be read"), std::string::npos) << warnings[0].text;
    EXPECT_EQ(AsideFiles().size(), 1u);
    prefs.SetInt("a", 1);
    prefs.Save();
    EXPECT_TRUE(fs::is_regular_file(file_));
}

TEST_F(PlayerPrefsTest, AsideNameCarriesTheTimeAndNeverOverwritesAnEarlierOne) {
    // A fixed clock puts both failures in the same second, so the two names would collide.
    // 2024-01-02 03:04:05 becomes 20240102T030405Z, and the second file gets -2 appended.
    Device::SetClock([] {
        return std::chrono::sys_days{std::chrono::year{2024} / 1 / 2} + std::chrono::hours{3} +
               std::chrono::minutes{4} + std::chrono::seconds{5};
    });
    WriteText(file_, "first");
    Reopen();
    WriteText(file_, "second");
    Reopen();
    EXPECT_EQ(ReadText(dir_ / "prefs.json.corrupt-20240102T030405Z"), "first");
    EXPECT_EQ(ReadText(dir_ / "prefs.json.corrupt-20240102T030405Z-2"), "second");
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndKeepsTheChangesForTheNextSave) {
    const fs::path folder = dir_ / "not-yet";
    // The folder does not exist yet, so the save has nowhere to write.
    prefs.Open(folder / "prefs.json");
    prefs.SetInt("RewardedAdCount", 3);
    prefs.Save();
    const auto errors = LinesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find((folder / "prefs.json").string()), std::string::npos) << errors[0].text;

    fs::create_directory(folder);
    // Nothing is set again before this save; the value can only come from the change that the
    // failed save kept.
    prefs.Save();
    prefs.Open(folder / "prefs.json");
    EXPECT_EQ(prefs.GetInt("RewardedAdCount"), 3);
    EXPECT_EQ(LinesAt(LogLevel::Error).size(), 1u);
}

TEST_F(PlayerPrefsTest, FirstUseOpensTheFileInTheDataFolder) {
    // Set before the new engine first asks for its prefs, since that first use decides which file
    // is opened. No Open is called on them.
    Device::SetDataDir(dir_ / "data");
    Engine fresh;
    fresh.Get<PlayerPrefs>().SetInt("PPP", 1);
    fresh.Get<PlayerPrefs>().Save();
    // Read through the fixture's own prefs, so the value must have come from the file.
    prefs.Open(dir_ / "data" / "prefs.json");
    EXPECT_EQ(prefs.GetInt("PPP"), 1);
}

// The child saves as fast as it can, each save one consistent state numbered one higher.
[[noreturn]] void SaveForever(PlayerPrefs& prefs, const fs::path& file, const std::string& padding,
                              const std::function<void()>& saved) {
    prefs.Open(file);
    // Counting goes on from what the file holds, so each new child continues where the last
    // complete save stopped.
    for (int counter = prefs.GetInt("counter") + 1;; ++counter) {
        prefs.SetInt("counter", counter);
        // All three values derive from the same counter, so a file mixing two saves would
        // contradict itself.
        prefs.SetInt("negated", -counter);
        prefs.SetString("padding", padding + std::to_string(counter));
        prefs.Save();
        saved();
    }
}

TEST_F(PlayerPrefsTest, KillingTheProcessDuringSavesLeavesTheLastCompleteFile) {
    const std::string padding(64 * 1024, 'p');  // large enough that a torn write would show
    // The seed appears in the failure output so that the same pauses can be drawn again, though
    // the exact moment of the kill still varies.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 3000);

    int previous = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Killed at a random instant after its first save.
        ASSERT_TRUE(
            hh::testing::KillChildWhenReady([&](const auto& saved) { SaveForever(prefs, file_, padding, saved); },
                                            std::chrono::microseconds(pauseMicroseconds(random))));

        Reopen();
        const int counter = prefs.GetInt("counter", -1);
        // The child is killed only after reporting a save, so each round must leave a higher
        // number than the one before. An equal number would mean that a finished save was lost.
        ASSERT_GT(counter, previous) << "a saved state was lost";
        ASSERT_EQ(prefs.GetInt("negated"), -counter);
        ASSERT_EQ(prefs.GetString("padding"), padding + std::to_string(counter));
        previous = counter;
    }
    // The message is built only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front().text;
    EXPECT_TRUE(AsideFiles().empty());
}

}  // namespace
}  // namespace engine
