/*
 * Plays short scenarios through RunHeadless inside the test process and judges each run by its
 * exit code, its stderr text and the files it leaves. The fixture prepares a scratch folder
 * holding a one-line script and the path of a data folder; a test adjusts the options or rewrites
 * the script, then calls Run. Runs within one test share the data folder, which is how the effect
 * of one launch on the next is checked.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Whole headless runs, as `hushed-halls --headless` makes them, with what they print.
class HeadlessRunTest : public ::testing::Test {
protected:
    HeadlessRunTest() {
        // Process ids are reused, so a run that was killed may have left a folder under this very
        // name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        options.headless = true;
        options.dataDir = (dir / "data").string();
        options.freshData = true;
        options.script = (dir / "run.scn").string();
        // The temporary stream closes at the end of the statement, so the script is on disk before
        // a run reads it.
        std::ofstream(options.script) << "wait 1\n";
    }
    ~HeadlessRunTest() override { fs::remove_all(dir); }

    // Captures stderr around one run and replaces the text of the run before, so checks on printed
    // concern the latest run only.
    int Run() {
        ::testing::internal::CaptureStderr();
        const int code = RunHeadless(options);
        printed = ::testing::internal::GetCapturedStderr();
        return code;
    }

    // Initialised before the constructor's body, which already uses it. The process id keeps test
    // programs running at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("hh-headless-run-" + std::to_string(::getpid()));
    CommandLine options;
    std::string printed;
};

TEST_F(HeadlessRunTest, FreshDataRefusesAFolderTheGameDidNotMakeAndTouchesNothing) {
    const fs::path home = dir / "home";
    fs::create_directories(home / "Documents");
    // A file and a folder such as a user might own, with no marker file beside them, are what the
    // refusal has to leave alone.
    std::ofstream(home / "prefs.json") << "{}";
    options.dataDir = home.string();
    EXPECT_EQ(Run(), 2);
    EXPECT_THAT(printed, HasSubstr("was not emptied: it holds no .hushed-halls-data file"));
    EXPECT_TRUE(fs::exists(home / "prefs.json"));
    EXPECT_TRUE(fs::exists(home / "Documents"));
    EXPECT_FALSE(fs::exists(home / "lock")) << "refused before anything is written there";
}

TEST_F(HeadlessRunTest, FreshDataEmptiesTheFolderOfAnEarlierRun) {
    ASSERT_EQ(Run(), 0) << printed;
    ASSERT_TRUE(fs::exists(fs::path(options.dataDir) / "analytics.db"));
    // Planted between the runs while freshData is still on: the second run passes only if the
    // folder is emptied before the preferences are read.
    std::ofstream(fs::path(options.dataDir) / "prefs.json") << R"({ "GDPR": 1 })";
    std::ofstream(options.script) << "wait 1\nexpect-no-pref GDPR\n";
    EXPECT_EQ(Run(), 0) << printed;
}

// What the player did is theirs alone, as in the data folder.
TEST_F(HeadlessRunTest, TheLogAndTheEventsFilesArePrivateToTheUser) {
    // Under mask 022 a file created with mode 0666 ends up 0644, readable by everyone, so the 0600
    // expected below cannot be owed to a strict mask of the caller. The mask belongs to the whole
    // process and is put back after the run.
    const mode_t oldMask = ::umask(022);
    options.logFile = (dir / "run.log").string();
    options.eventsFile = (dir / "events.jsonl").string();
    // EXPECT rather than ASSERT, so that a failed run still reaches the line that restores the
    // mask.
    EXPECT_EQ(Run(), 0) << printed;
    ::umask(oldMask);
    for (const std::string& file : {options.logFile, options.eventsFile})
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << file;
}

// A full disk under --log or --events loses output: the run must not pass.
TEST_F(HeadlessRunTest, AFailedWriteOfTheLogOrTheEventsFailsTheRun) {
    // Walks over the two options by pointer to member. Both are cleared on each pass, so just one
    // output fails at a time.
    for (std::string CommandLine::*file : {&CommandLine::logFile, &CommandLine::eventsFile}) {
        options.logFile.clear();
        options.eventsFile.clear();
        // On Linux this device can be opened for writing, but each write fails with ENOSPC, as on
        // a full disk.
        options.*file = "/dev/full";
        EXPECT_EQ(Run(), 2) << printed;
        EXPECT_THAT(printed, HasSubstr("/dev/full: cannot write the "));
        EXPECT_THAT(printed, HasSubstr("No space left on device"));
        EXPECT_THAT(printed, ::testing::Not(HasSubstr("scenario passed")));
    }
}

// The console says where the data lives and shows warnings and errors; the rest is for --verbose.
TEST_F(HeadlessRunTest, TheConsoleShowsOneStartLineAndWarningsUnlessVerbose) {
    ASSERT_EQ(Run(), 0) << printed;
    EXPECT_THAT(printed, HasSubstr("data folder " + options.dataDir));
    EXPECT_THAT(printed, ::testing::Not(HasSubstr("[info]")));
    options.verbose = true;
    ASSERT_EQ(Run(), 0) << printed;
    EXPECT_THAT(printed, HasSubstr("[info]"));
}

// The consent answered on one launch is remembered on the device: the next launch asks no more, and
// a reset consent asks again.
TEST_F(HeadlessRunTest, AConsentAnsweredOnceIsNotAskedOnTheNextLaunch) {
    std::ofstream(options.script) << "wait 1\nexpect-consent-form shown\nwait 3\nexpect-consent-form hidden\n";
    ASSERT_EQ(Run(), 0) << printed;
    // From here the data folder is kept; emptying it would lose the answer and the form would be
    // shown again.
    options.freshData = false;
    // Looks after 0.5, 1 and 4 seconds, which includes the moment the first launch had the form
    // up. The reset comes last, so it affects only the third launch.
    std::ofstream(options.script) << "wait 0.5\nexpect-consent-form hidden\nwait 0.5\nexpect-consent-form hidden\n"
                                     "wait 3\nexpect-consent-form hidden\nconsent reset\n";
    ASSERT_EQ(Run(), 0) << printed;
    std::ofstream(options.script) << "wait 1\nexpect-consent-form shown\n";
    EXPECT_EQ(Run(), 0) << printed;
}

TEST_F(HeadlessRunTest, TheDemoTourFailsWhenAnErrorIsLogged) {
    // The scene is damaged in a copy, so the source assets stay whole for other tests.
    const fs::path assets = dir / "assets";
    fs::copy(HH_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    // The JSON breaks off inside an object, so it cannot be parsed.
    std::ofstream(assets / "scenes" / "MainMenu.json") << "{ \"scene\": \"MainMenu\", \"objects\": [ { \"nam\" ";
    options.assetsDir = assets.string();
    // With no script the run plays the demo tour, so exit code 1 here comes from a logged error
    // and not from a scenario's expectation.
    options.script.clear();
    EXPECT_EQ(Run(), 1) << printed;
    EXPECT_THAT(printed, HasSubstr("MainMenu.json"));
}

}  // namespace
}  // namespace app
