/*
 * Checks how the Device class deals with the system around the game: opening web addresses,
 * telling listeners about app state, reading the clock and creating the data folder. Its settings
 * are static and outlive a test, so the fixture puts back opening, clock and data folder
 * afterwards, and environment variables are changed only through a scoped helper. Each test has
 * its own temporary folder and a log in memory, whose line count, levels and texts show what was
 * reported. Listeners are not reset by the fixture, so a test must remove its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/device/Device.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's lifetime and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before Apply, since setenv may invalidate the pointer from getenv.
    // If the variable was not set, old_ stays empty and the destructor unsets it again.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // No value means unset, which is not the same as set to an empty string.
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Gives 0 when the path cannot be read, so a missing folder fails a comparison with 0700.
unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hh-device-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so the string must be writable and
        // dir_ can be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    // Runs after a failed assertion too, so a test that stops early does not leave its clock or
    // folder to the next one.
    void TearDown() override {
        Device::SetOpeningEnabled(true);
        Device::SetClock(nullptr);
        Device::SetDataDir({});
        fs::remove_all(dir_);
    }

    fs::path dir_;
    MemoryLogSink log_;
};

TEST_F(DeviceTest, OpensOnlyHttpAndHttpsAddresses) {
    // With opening off, an accepted address still returns true and is logged.
    Device::SetOpeningEnabled(false);
    // The scheme is matched without regard to case, and a host of one letter is enough.
    const char* accepted[] = {
        "http://example.com",
        "https://example.com/privacy?lang=en#top",
        "HTTPS://EXAMPLE.COM",
        "hTtP://a",
    };
    for (const char* url : accepted) {
        SCOPED_TRACE(url);
        // Makes the count below cover this address alone.
        log_.Clear();
        EXPECT_TRUE(Device::OpenURL(url));
        ASSERT_EQ(log_.Lines().size(), 1u);
        EXPECT_EQ(log_.Lines()[0].level, LogLevel::Info);
        EXPECT_EQ(log_.Lines()[0].text, std::string("Open URL: ") + url);
    }

    struct Refused {
        // A std::string because one address contains a zero byte, where a C string would end. Its
        // length of 10 is eight characters, the zero and the b.
        std::string url;
        std::string shown;  // how the warning names it
    };
    // Refused are other schemes, a missing // or host, and spaces or control characters. The
    // warning writes a control character as \x and two hex digits, a newline as \x0a, so one
    // address cannot spread over two log lines.
    const Refused refused[] = {
        {"", "\"\""},
        {"file:///etc/passwd", "\"file:///etc/passwd\""},
        {"javascript:alert(1)", "\"javascript:alert(1)\""},
        {"ftp://x", "\"ftp://x\""},
        {"mailto:someone@example.com", "\"mailto:someone@example.com\""},
        {"httpx://a", "\"httpx://a\""},
        {"http:example.com", "\"http:example.com\""},
        {"http://", "\"http://\""},
        {"https:///etc/passwd", "\"https:///etc/passwd\""},
        {"http://a b", "\"http://a b\""},
        {" http://a", "\" http://a\""},
        {"http://a\nINFO forged line", "\"http://a\\x0aINFO forged line\""},
        {"http://a\tb", "\"http://a\\x09b\""},
        {std::string("http://a\0b", 10), "\"http://a\\x00b\""},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.shown);
        log_.Clear();
        EXPECT_FALSE(Device::OpenURL(r.url));
        ASSERT_EQ(log_.Lines().size(), 1u);
        EXPECT_EQ(log_.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log_.Lines()[0].text.find(r.shown), std::string::npos) << log_.Lines()[0].text;
    }
}

TEST_F(DeviceTest, OpenedAddressReachesTheBrowserAsOneArgumentWithoutAShell) {
    const fs::path bin = dir_ / "bin";
    const fs::path received = dir_ / "received";
    fs::create_directory(bin);
    // The script writes to a .part file and then renames it, so the final name appears only with
    // its full content. It calls mv by its full path because PATH will hold nothing but the bin
    // folder.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << received.string() << ".part' && /bin/mv '"
                                    << received.string() << ".part' '" << received.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // Leaves the fake as the only xdg-open that can be found.
    ScopedEnv path("PATH", bin.string());
    Device::SetOpeningEnabled(true);

    // A shell would expand or split at these characters. The script records its first argument
    // only, so equal text proves that the address came through whole and unchanged.
    const std::string url = "https://example.com/?q=$(touch${IFS}pwned)&r=`id`;x='\"|<>*";
    ASSERT_TRUE(Device::OpenURL(url));
    // The fake browser runs on its own; give it ample time.
    for (int i = 0; i < 1000 && !fs::exists(received); ++i) {
        // At most 1000 rounds of 10 ms, about 10 s, but the loop ends as soon as the file appears.
        // If it never does, the text read below is empty and the comparison fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(received);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), url);
    EXPECT_EQ(log_.Count("Open URL: " + url), 1);
}

TEST_F(DeviceTest, MissingBrowserIsReported) {
    // The test's folder holds no xdg-open, so the start itself must fail, and OpenURL must know it
    // before it returns.
    ScopedEnv path("PATH", dir_.string());
    Device::SetOpeningEnabled(true);
    EXPECT_FALSE(Device::OpenURL("https://example.com"));
    ASSERT_EQ(log_.Lines().size(), 2u);
    EXPECT_EQ(log_.Lines()[1].level, LogLevel::Warning);
    EXPECT_NE(log_.Lines()[1].text.find("could not start xdg-open for \"https://example.com\""), std::string::npos)
        << log_.Lines()[1].text;
}

TEST_F(DeviceTest, AppStateListenersRunInOrderAndMayChangeTheListWhileNotified) {
    std::vector<std::string> heard;
    int late = 0;
    int third = 0;
    const int first = Device::AddAppStateListener(
        [&](AppState s) { heard.push_back(s == AppState::Background ? "first:background" : "first:foreground"); });
    int second = 0;
    // The callback reads the ids by reference when it runs; by then the calls that return them
    // have finished.
    second = Device::AddAppStateListener([&](AppState) {
        heard.push_back("second");
        // The callback goes on using its captures after this, so removing it must not destroy it
        // while it runs.
        Device::RemoveAppStateListener(second);  // itself, while running
        Device::RemoveAppStateListener(third);   // one not yet reached
        // A listener added during a round is first called in the next one. The adding listener has
        // removed itself, so this happens once.
        late = Device::AddAppStateListener([&](AppState) { heard.push_back("late"); });
    });
    third = Device::AddAppStateListener([&](AppState) { heard.push_back("third"); });
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);

    Device::NotifyAppState(AppState::Background);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:background", "second"}));

    heard.clear();
    Device::NotifyAppState(AppState::Foreground);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:foreground", "late"}));

    // The callbacks refer to locals of this test and must be gone before it returns.
    Device::RemoveAppStateListener(first);
    Device::RemoveAppStateListener(late);
    Device::RemoveAppStateListener(late);  // twice, and unknown ids, are harmless
    heard.clear();
    Device::NotifyAppState(AppState::Background);
    EXPECT_TRUE(heard.empty());
}

TEST_F(DeviceTest, ClockCanBeInjectedAndRestored) {
    const auto fixed = std::chrono::sys_days{std::chrono::year{2030} / 6 / 15} + std::chrono::hours{12};
    // Captures a local by reference, so the clock must be replaced before the test ends.
    Device::SetClock([&] { return fixed; });
    EXPECT_EQ(Device::Now(), fixed);

    Device::SetClock(nullptr);
    const auto before = std::chrono::system_clock::now();
    const auto now = Device::Now();
    // The real time cannot be known exactly, so it is bracketed by one reading before and one
    // after.
    EXPECT_GE(now, before);
    EXPECT_LE(now, std::chrono::system_clock::now());
}

TEST_F(DeviceTest, DataFolderIsCreatedPrivateOnFirstUse) {
    const fs::path home = dir_ / "home";
    const fs::path xdg = dir_ / "xdg";
    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome;
        fs::path expected;
        fs::path createdFrom;  // the first folder that did not exist before
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", xdg.string(), xdg / "hushed-halls", xdg},
        {"XDG_DATA_HOME unset", std::nullopt, home / ".local" / "share" / "hushed-halls", home},
        {"XDG_DATA_HOME relative, so ignored", "relative/data", home / ".local" / "share" / "hushed-halls", home},
    };
    // Stays in force for all cases, while XDG_DATA_HOME is set and put back within each round.
    ScopedEnv homeEnv("HOME", home.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case created, so that every folder has to be made anew.
        fs::remove_all(home);
        fs::remove_all(xdg);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        // Drops any chosen folder, so the next call works it out from the environment again.
        Device::SetDataDir({});
        EXPECT_EQ(Device::DataDir(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        // Walks up from the data folder to the first new one, that one included. With the variable
        // unset these are hushed-halls, share, .local and home.
        for (fs::path p = c.expected; p != c.createdFrom.parent_path(); p = p.parent_path()) {
            EXPECT_EQ(ModeOf(p), 0700u) << p;
        }
    }

    const fs::path chosen = dir_ / "chosen" / "data";
    Device::SetDataDir(chosen);
    EXPECT_FALSE(fs::exists(chosen)) << "created on first use, not when chosen";
    EXPECT_EQ(Device::DataDir(), chosen);
    EXPECT_EQ(ModeOf(chosen), 0700u);
    // Creating the folder is silent when it succeeds.
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(DeviceTest, DataFolderThatCannotBeCreatedIsReportedOnce) {
    // A regular file where a parent folder is needed makes creation fail whatever rights the test
    // runs with.
    std::ofstream(dir_ / "file") << "in the way";
    const fs::path blocked = dir_ / "file" / "data";
    Device::SetDataDir(blocked);
    EXPECT_EQ(Device::DataDir(), blocked);
    // The path is returned in spite of the failure, and this second call must not log again.
    EXPECT_EQ(Device::DataDir(), blocked);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log_.Lines()[0].text.find(blocked.string()), std::string::npos) << log_.Lines()[0].text;
}

}  // namespace
}  // namespace engine
