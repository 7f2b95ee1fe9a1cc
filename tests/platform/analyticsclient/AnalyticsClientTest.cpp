/*
 * Drives an AnalyticsClient through its public calls and checks what it leaves behind: rows in an
 * SQLite queue, callbacks to listeners and lines in a captured log. An event is validated first; a
 * refused one leaves a warning and no row, while an accepted one is queued and handed to
 * listeners. Initialising opens a session, which stamps its id and number on the rows, including
 * those queued earlier. Several tests close a client and open another on the same path to stand
 * for a new launch, so the order of scopes matters. Device settings are process-wide, and tests
 * that change them put them back before they end.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <regex>

#include "AnalyticsTestSupport.h"
#include "platform/analyticsclient/AnalyticsClient.h"
#include "platform/core/Debug.h"
#include "platform/device/Device.h"
#include "tests/support/KilledChild.h"

namespace engine::analytics {
namespace {

using testing::Payloads;
using testing::TempDir;

// Counts lines that are both at warning level and contain the text, by a case-sensitive search. An
// error that holds the same text does not count.
int WarningsContaining(const MemoryLogSink& log, const std::string& text) {
    int count = 0;
    for (const auto& line : log.Lines()) {
        if (line.level == LogLevel::Warning && line.text.find(text) != std::string::npos) ++count;
    }
    return count;
}

// Each comparison adds 0 or 1, so the sum is the number of lines at exactly this level; higher
// levels are not included.
int LinesAt(const MemoryLogSink& log, LogLevel level) {
    int count = 0;
    for (const auto& line : log.Lines()) count += line.level == level;
    return count;
}

// GoogleTest builds a new fixture for each test, so a test starts with its own folder and an empty
// log. A client declared in a test body is destroyed before these members, and so closes its queue
// while the folder still exists.
class AnalyticsClientTest : public ::testing::Test {
protected:
    // Gives the same path on each call, which lets a test reopen the queue that an earlier client
    // left behind.
    std::filesystem::path DbPath() const { return dir / "analytics.db"; }

    TempDir dir;
    MemoryLogSink log;
};

TEST_F(AnalyticsClientTest, DesignEventIdsAreValidatedAsTheServiceDoes) {
    // 64 characters is the longest part accepted. Five such parts joined by four colons make an id
    // of 324 characters, which must pass, while a single part of 65 must not.
    const std::string part64(64, 'x');
    struct Case {
        std::string id;
        bool accepted;
    };
    // The accepted ids reach the edges of the rules: one to five parts, and the full set of
    // punctuation. The refused ones each break one rule: no text, a sixth part, a part too long,
    // an empty part at the start, middle or end, or a character outside the set, such as a slash,
    // a tab or UTF-8 bytes.
    const std::vector<Case> cases = {
        {"MainMenu:Clicked:PlayBtn", true},
        {"GA_Admob:Interstital:FailedToLoad", true},
        {"a", true},
        {"a:b:c:d:e", true},
        {part64 + ":" + part64 + ":" + part64 + ":" + part64 + ":" + part64, true},
        {"Az09 -_.()!?", true},
        {"", false},
        {"a:b:c:d:e:f", false},
        {std::string(65, 'x'), false},
        {"ok:" + std::string(65, 'x'), false},
        {"a::b", false},
        {"a:", false},
        {":a", false},
        {"Level/3", false},
        {"Tab\there", false},
        {"caf\xc3\xa9", false},
    };
    // One client serves all the cases and is never initialised, so no session event is mixed into
    // the counts.
    AnalyticsClient client(DbPath());
    int heard = 0;
    client.AddEventListener([&](const AnalyticsEvent&) { ++heard; });
    for (const Case& c : cases) {
        SCOPED_TRACE("id \"" + c.id + "\"");
        // The log is emptied for each case, so the warning counted below belongs to this id. The
        // queue and the listener count keep growing and are compared with their values before the
        // call.
        log.Clear();
        const std::size_t before = client.Queue().Count();
        const int heardBefore = heard;
        client.SendDesignEvent(c.id);
        EXPECT_EQ(client.Queue().Count(), before + (c.accepted ? 1 : 0));
        EXPECT_EQ(heard, heardBefore + (c.accepted ? 1 : 0));
        EXPECT_EQ(LinesAt(log, LogLevel::Warning), c.accepted ? 0 : 1);
        // The warning must quote the refused id. For the empty id the text searched for is a pair
        // of quotes with nothing between them.
        if (!c.accepted) {
            EXPECT_EQ(WarningsContaining(log, "\"" + c.id + "\""), 1);
        }
    }
}

// JSON has no number for infinity or NaN, so such a value could not be written into the payload.
// The whole event is dropped, not just its value.
TEST_F(AnalyticsClientTest, NonFiniteValueIsDropped) {
    AnalyticsClient client(DbPath());
    client.SendDesignEvent("Score", std::numeric_limits<float>::infinity());
    client.SendDesignEvent("Score", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(client.Queue().Count(), 0u);
    // Two refusals give two warnings; repeats of the same id are not merged.
    EXPECT_EQ(WarningsContaining(log, "\"Score\""), 2);
}

TEST_F(AnalyticsClientTest, AdEventsWithUndefinedActionOrTypeAreDropped) {
    struct Case {
        AdAction action;
        AdType type;
        bool accepted;
    };
    // An enum class variable can hold integers that match no enumerator, so the client has to
    // refuse the cast values 42 and -1 as well as Undefined.
    const std::vector<Case> cases = {
        {AdAction::Clicked, AdType::Banner, true},
        {AdAction::Show, AdType::Interstitial, true},
        {AdAction::FailedShow, AdType::RewardedVideo, true},
        {AdAction::Request, AdType::AppOpen, true},
        {AdAction::Loaded, AdType::Banner, true},
        {AdAction::Undefined, AdType::Banner, false},
        {static_cast<AdAction>(42), AdType::Banner, false},
        {AdAction::Show, AdType::Undefined, false},
        {AdAction::Show, static_cast<AdType>(-1), false},
    };
    AnalyticsClient client(DbPath());
    for (const Case& c : cases) {
        // Packs both enums into one number for the failure message: action 42 gives 4200 plus the
        // type's value, and a type of -1 gives one less than the action's hundred.
        SCOPED_TRACE(static_cast<int>(c.action) * 100 + static_cast<int>(c.type));
        log.Clear();
        const std::size_t before = client.Queue().Count();
        client.SendAdEvent(c.action, c.type, "Admob", "SmallBanner");
        EXPECT_EQ(client.Queue().Count(), before + (c.accepted ? 1 : 0));
        // The warning for a refused ad event must name its placement, and an accepted one must
        // leave no such warning.
        EXPECT_EQ(WarningsContaining(log, "\"SmallBanner\""), c.accepted ? 0 : 1);
    }
}

TEST_F(AnalyticsClientTest, ListenersGetEachAcceptedEventAsOneJsonLine) {
    AnalyticsClient client(DbPath());
    std::vector<std::string> lines;
    // The event is turned into text inside the callback, so nothing refers to it after the call
    // returns. The id that comes back is the handle for removing this listener.
    const int id = client.AddEventListener([&](const AnalyticsEvent& e) { lines.push_back(e.ToJsonLine()); });
    client.SendDesignEvent("MainMenu:Started");
    // 2.5 is exact in binary, so widening the float adds no stray digits and the JSON shows 2.5.
    client.SendDesignEvent("Score:Level_3", 2.5f);
    client.SendDesignEvent("bad::id");
    client.SendAdEvent(AdAction::FailedShow, AdType::RewardedVideo, "Admob", "Rewarded");
    client.SendAdEvent(AdAction::Show, AdType::AppOpen, "Admob", "AppOpen");
    client.RemoveEventListener(id);
    // Sent after the listener is removed, so it must be missing from the lines below.
    client.SendDesignEvent("MainMenu:Clicked:ExitBtn");
    // Whole lines are compared, which fixes the order of the fields and shows that an event sent
    // without a value has no value field. Five events are sent while the listener is attached and
    // four arrive, because the id with an empty part is refused.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            R"({"category":"design","event_id":"MainMenu:Started"})",
            R"({"category":"design","event_id":"Score:Level_3","value":2.5})",
            R"({"category":"ads","action":"failed_show","ad_type":"rewarded_video","network":"Admob","placement":"Rewarded"})",
            R"({"category":"ads","action":"show","ad_type":"app_open","network":"Admob","placement":"AppOpen"})",
        }));
}

TEST_F(AnalyticsClientTest, MissingKeyIsRefused) {
    AnalyticsClient client(DbPath());
    // Each call lacks a different key, and each must be refused with its own error. The first
    // refusal does not silence the second.
    client.Initialize("", "secret");
    client.Initialize("game", "");
    EXPECT_FALSE(client.IsInitialized());
    EXPECT_FALSE(client.InSession());
    EXPECT_EQ(LinesAt(log, LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("analytics: initialise refused: the game key is empty"));
    EXPECT_TRUE(log.Contains("analytics: initialise refused: the secret key is empty"));
}

TEST_F(AnalyticsClientTest, EventsBeforeInitialisationAreKeptAndJoinTheFirstSession) {
    {
        // This client closes at the end of the block, so the next one finds its row in the file
        // just as a later launch would.
        AnalyticsClient client(DbPath());
        client.SendDesignEvent("SplashScreen:Started");
        const auto rows = client.Queue().Rows();
        ASSERT_EQ(rows.size(), 1u);
        // Without a session the row is stored but not ready, and its payload has no session_id
        // yet. Initialising fills in both.
        EXPECT_FALSE(rows[0].ready);
        EXPECT_FALSE(nlohmann::json::parse(rows[0].payload).contains("session_id"));
    }  // the process ends without ever initialising
    AnalyticsClient client(DbPath());
    client.SendDesignEvent("MainMenu:Started");
    client.Initialize("game-key", "secret-key");
    const auto rows = client.Queue().Rows();
    // Three rows: one from the earlier client, one from this client before initialising, and the
    // user event that initialising adds. ASSERT stops the test here if the count differs, as the
    // rows are indexed below.
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.payload);
        EXPECT_TRUE(row.ready);
        const auto payload = nlohmann::json::parse(row.payload);
        EXPECT_EQ(payload["session_id"], client.SessionId());
        // The earlier client never initialised, so it used up no session number and this session
        // is the first.
        EXPECT_EQ(payload["session_num"], 1);
    }
    EXPECT_EQ(nlohmann::json::parse(rows[0].payload)["event_id"], "SplashScreen:Started");
    EXPECT_EQ(nlohmann::json::parse(rows[1].payload)["event_id"], "MainMenu:Started");
    // The user event comes last, because the earlier rows keep their places when they join the
    // session.
    EXPECT_EQ(nlohmann::json::parse(rows[2].payload)["category"], "user");
}

TEST_F(AnalyticsClientTest, EnvelopeCarriesDeviceAndSessionAndSessionsAreCounted) {
    using namespace std::chrono;
    const system_clock::time_point start{seconds(1'700'000'000)};
    system_clock::time_point now = start;
    // The lambda holds a reference to the local variable, so adding to now moves the device's
    // clock for the client at once.
    Device::SetClock([&] { return now; });
    std::string firstSession, userId;
    {
        AnalyticsClient client(DbPath());
        client.Initialize("game-key", "secret-key");
        client.SendDesignEvent("MainMenu:Started", 1.0f);
        client.SendAdEvent(AdAction::Show, AdType::Banner, "Admob", "SmallBanner");
        // Moves the clock between the start and the end of the session, which gives the
        // session_end event a length of 42 seconds.
        now += seconds(42);
        firstSession = client.SessionId();
        userId = client.UserId();
        // The session is ended by hand and the client is then destroyed. The category list below
        // has a single session_end for this launch, so closing must not end the session a second
        // time.
        client.EndSession();
        EXPECT_FALSE(client.InSession());
    }
    {
        AnalyticsClient client(DbPath());
        client.Initialize("game-key", "secret-key");
        // The second client reads the same file, so the session number goes on from 1 to 2 and the
        // user id stays, while the session id must be a new one.
        EXPECT_EQ(client.SessionNum(), 2);
        EXPECT_EQ(client.UserId(), userId);
        EXPECT_NE(client.SessionId(), firstSession);
        client.SendDesignEvent("MainMenu:Clicked:PlayBtn");
    }  // closing ends the session too
    // The clock lambda refers to a local of this test, so it has to be removed before the body
    // ends; a later test would otherwise read a dead variable.
    Device::SetClock(nullptr);

    // Opened after both clients have closed, so the session_end events are already in the file.
    const auto payloads = Payloads(EventStore(DbPath(), 100));
    std::vector<std::string> categories;
    for (const auto& p : payloads) categories.push_back(p["category"].get<std::string>());
    EXPECT_EQ(categories,
              (std::vector<std::string>{"user", "design", "ads", "session_end", "user", "design", "session_end"}));
    for (const auto& p : payloads) {
        SCOPED_TRACE(p.dump());
        EXPECT_EQ(p["v"], 2);
        EXPECT_EQ(p["user_id"], userId);
        EXPECT_EQ(p["build"], std::string(Device::AppVersion()));
        EXPECT_EQ(p["platform"], std::string(Device::PlatformName()));
        EXPECT_EQ(p["os_version"], Device::OsVersion());
        // regex_match has to cover the whole string, so the version is exactly the word linux, a
        // space and two numbers joined by a dot; a further patch number would fail.
        EXPECT_TRUE(std::regex_match(p["os_version"].get<std::string>(), std::regex("linux [0-9]+\\.[0-9]+")));
        EXPECT_EQ(p["device"], Device::DeviceModel());
        EXPECT_EQ(p["manufacturer"], Device::Manufacturer());
        EXPECT_TRUE(p["session_id"].is_string());
        EXPECT_TRUE(p["client_ts"].is_number_integer());
    }
    // Indexes 0 to 3 are the first launch (user, design, ads, session_end), and 4 to 6 the second
    // (user, design, session_end).
    EXPECT_EQ(payloads[0]["session_num"], 1);
    EXPECT_EQ(payloads[4]["session_num"], 2);
    EXPECT_EQ(payloads[0]["session_id"], firstSession);
    EXPECT_EQ(payloads[0]["client_ts"], 1'700'000'000);
    EXPECT_EQ(payloads[1]["event_id"], "MainMenu:Started");
    EXPECT_EQ(payloads[1]["value"], 1.0);
    EXPECT_EQ(payloads[2]["action"], "show");
    EXPECT_EQ(payloads[2]["ad_type"], "banner");
    EXPECT_EQ(payloads[2]["network"], "Admob");
    EXPECT_EQ(payloads[2]["placement"], "SmallBanner");
    EXPECT_EQ(payloads[3]["length"], 42);
    EXPECT_NE(payloads[4]["session_id"], firstSession);
}

TEST_F(AnalyticsClientTest, FullQueueDropsTheOldestWithOneWarning) {
    AnalyticsClient client(DbPath(), 3);
    // With room for three rows, E:4 pushes out E:1 and E:5 pushes out E:2. The two drops together
    // give a single warning.
    for (const char* id : {"E:1", "E:2", "E:3", "E:4", "E:5"}) client.SendDesignEvent(id);
    std::vector<std::string> kept;
    for (const auto& p : Payloads(client.Queue())) kept.push_back(p["event_id"].get<std::string>());
    EXPECT_EQ(kept, (std::vector<std::string>{"E:3", "E:4", "E:5"}));
    EXPECT_EQ(WarningsContaining(log, "full"), 1);
    // Checked besides the text search, so that a warning in other words is caught too.
    EXPECT_EQ(LinesAt(log, LogLevel::Warning), 1);
}

// The entry for this device's platform wins over entry 0, and its build goes on every event of the session.
TEST_F(AnalyticsClientTest, InitialiseReadsThisPlatformsEntryOfTheSettingsRecord) {
    testing::ScopedEnv gameKey("HH_TEST_ENTRY_GAME_KEY", "game0123");
    testing::ScopedEnv secretKey("HH_TEST_ENTRY_SECRET_KEY", "secret0123");
    // A null value unsets the variable, even when the shell that runs the tests has set it.
    testing::ScopedEnv unset("HH_TEST_ENTRY_UNSET", nullptr);
    // Entry 0 names settings that have no value, so choosing it would leave the client without
    // keys and the ASSERT on IsInitialized would fail. The platform name is spliced in at run
    // time, so the second entry matches whatever device runs the test.
    const auto settingsFile = dir.Write("Settings.json", R"({"platforms": [
        {"platform": "Elsewhere", "gameKeySetting": "HH_TEST_ENTRY_UNSET", "secretKeySetting": "HH_TEST_ENTRY_UNSET"},
        {"platform": ")" + std::string(Device::PlatformName()) +
                                                             R"(", "gameKeySetting": "HH_TEST_ENTRY_GAME_KEY",
         "secretKeySetting": "HH_TEST_ENTRY_SECRET_KEY", "build": "7.1-test"}]})");
    AnalyticsClient client(DbPath());
    client.LoadSettings(settingsFile);
    // Sent before the session exists, so the loop below also shows that the build reaches rows
    // queued earlier.
    client.SendDesignEvent("SplashScreen:Started");
    client.Initialize();
    ASSERT_TRUE(client.IsInitialized());
    EXPECT_EQ(LinesAt(log, LogLevel::Error), 0);
    for (const auto& p : Payloads(client.Queue())) EXPECT_EQ(p["build"], "7.1-test") << p.dump();
}

// A key setting without a value is how unconfigured builds run: one warning, no error.
TEST_F(AnalyticsClientTest, AKeySettingWithoutAValueIsOneWarning) {
    testing::ScopedEnv unset("HH_TEST_ENTRY_UNSET", nullptr);
    const auto settingsFile =
        dir.Write("Settings.json", R"({"platforms": [{"platform": ")" + std::string(Device::PlatformName()) +
                                       R"(", "gameKeySetting": "HH_TEST_ENTRY_UNSET",
         "secretKeySetting": "HH_TEST_ENTRY_UNSET"}]})");
    AnalyticsClient client(DbPath());
    client.LoadSettings(settingsFile);
    client.Initialize();
    EXPECT_FALSE(client.IsInitialized());
    EXPECT_EQ(LinesAt(log, LogLevel::Error), 0);
    // Both key settings lack a value, yet the refusal is reported once and not once for each key.
    EXPECT_EQ(LinesAt(log, LogLevel::Warning), 1);
}

TEST_F(AnalyticsClientTest, ProcessClientQueuesInTheDataFolder) {
    // Set before the process client is first used here, since that client puts its queue into the
    // data folder.
    Device::SetDataDir(dir.Path());
    AnalyticsClient::Instance().SendDesignEvent("MainMenu:Started");
    EXPECT_EQ(&AnalyticsClient::Instance(), &AnalyticsClient::Instance());
    // Closes the process client before its file is read and before the data folder changes, so no
    // later test inherits a client that points at this test's folder.
    AnalyticsClient::ResetInstance();
    Device::SetDataDir({});
    EXPECT_EQ(EventStore(dir / "analytics.db", 100).Count(), 1u);
}

// The child sends one event and reports back the moment the call returns; it gets no chance to close anything.
TEST_F(AnalyticsClientTest, EventSurvivesSigkillRightAfterTheSendReturns) {
    // The body runs in a child process. Calling sent tells the parent that the send has returned,
    // and the parent then kills the child.
    ASSERT_TRUE(hh::testing::KillChildWhenReady([&](const auto& sent) {
        AnalyticsClient client(DbPath());
        client.Initialize("game-key", "secret-key");
        client.SendDesignEvent("GamePlay:LevelCompleted:Level_4");
        sent();
        // pause returns when a signal has been handled, so the loop keeps the child here until it
        // is killed. The client's destructor never runs, and the rows must already be on disk.
        for (;;) pause();
    }));

    std::vector<std::string> ids;
    for (const auto& p : Payloads(EventStore(DbPath(), 100))) {
        // Design events are listed by id and others by category, so the user event appears as its
        // category.
        ids.push_back((p.contains("event_id") ? p["event_id"] : p["category"]).get<std::string>());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"user", "GamePlay:LevelCompleted:Level_4"}));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    // The write-ahead log mode is stored in the database file itself, so a new connection reports
    // the mode the killed child had chosen.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    // The column text belongs to the statement and is gone once it is finalised, so the comparison
    // comes first. The statement must be finalised before closing, or sqlite3_close refuses with a
    // busy status.
    sqlite3_finalize(mode);
    sqlite3_close(db);
}

TEST_F(AnalyticsClientTest, UnwritableFolderIsReportedAndEventsStayInMemory) {
    dir.Write("file", "not a folder");
    // The parent of this path is a regular file, so the database cannot be created there whoever
    // runs the test; folder permissions would not stop root.
    const auto path = dir / "file" / "analytics.db";
    AnalyticsClient client(path);
    // The error comes from the constructor, before any event is sent. ASSERT guards the access to
    // the first line below.
    ASSERT_EQ(LinesAt(log, LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find(path.string()), std::string::npos) << log.Lines()[0].text;
    EXPECT_FALSE(client.Queue().IsDurable());
    int heard = 0;
    client.AddEventListener([&](const AnalyticsEvent&) { ++heard; });
    client.Initialize("game-key", "secret-key");
    client.SendDesignEvent("MainMenu:Started");
    // The listener hears one event although two are queued: the user event added by initialising
    // is not passed to listeners.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(client.Queue().Count(), 2u);
    // Later events go to memory without reporting the folder again.
    EXPECT_EQ(LinesAt(log, LogLevel::Error), 1);
}

TEST_F(AnalyticsClientTest, UnreadableQueueIsSetAsideAndStartedAfresh) {
    // An SQLite database begins with a fixed header text, so a file filled with one letter cannot
    // be opened as a database.
    dir.Write("analytics.db", std::string(8192, 'z'));
    {
        AnalyticsClient client(DbPath());
        EXPECT_TRUE(client.Queue().IsDurable());
        client.SendDesignEvent("MainMenu:Started");
    }
    EXPECT_EQ(WarningsContaining(log, DbPath().string()), 1);
    EXPECT_EQ(LinesAt(log, LogLevel::Error), 0);
    std::vector<std::string> aside;
    // The end of the new name is not known in advance, so the folder is searched for the prefix.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        if (entry.path().filename().string().starts_with("analytics.db.corrupt-")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    // Comparing inside EXPECT_TRUE means a failure prints the path and not two strings of 8192
    // bytes. The unreadable file must be kept byte for byte.
    EXPECT_TRUE(testing::ReadBytes(aside[0]) == std::string(8192, 'z')) << aside[0];
    EXPECT_EQ(EventStore(DbPath(), 100).Count(), 1u);
}

// The secret goes in through the settings (environment and local file) and every path that logs;
// no log line, queued byte or event line may show it.
TEST_F(AnalyticsClientTest, SecretKeyNeverLeavesItsSetting) {
    const std::string secret = "5ecfuq2g0amlulxfg8o5m9o6k2s1p7p9n6y8x2o8";
    testing::ScopedEnv gameKey("HH_TEST_LEAK_GAME_KEY", nullptr);
    testing::ScopedEnv secretKey("HH_TEST_LEAK_SECRET_KEY", secret.c_str());
    TempDir dataDir;
    // The data folder is where local-settings.json is looked up. The text written there next has a
    // raw line break inside a JSON string, which JSON does not allow, so parsing fails with the
    // secret in the input.
    Device::SetDataDir(dataDir.Path());
    // A broken local file that holds the secret: its error message must not quote it.
    dataDir.Write("local-settings.json", "{\"HH_TEST_LEAK_SECRET_KEY\": \"" + secret + "\n\"}");
    const auto settingsFile = dir.Write("Settings.json", R"({"platforms": [{"platform": "Android",
        "gameKeySetting": "HH_TEST_LEAK_GAME_KEY", "secretKeySetting": "HH_TEST_LEAK_SECRET_KEY"}]})");
    std::vector<std::string> lines;
    {
        AnalyticsClient client(DbPath());
        client.AddEventListener([&](const AnalyticsEvent& e) { lines.push_back(e.ToJsonLine()); });
        client.LoadSettings(settingsFile);
        client.SendDesignEvent("SplashScreen:Started");
        client.Initialize();  // no game key yet: refused
        EXPECT_FALSE(client.IsInitialized());
        // Replaces the broken file with one that parses. The next call succeeds, so the keys are
        // looked up again each time and not remembered from the refused try.
        dataDir.Write("local-settings.json", R"({"HH_TEST_LEAK_GAME_KEY": "game0123"})");
        client.Initialize();
        EXPECT_TRUE(client.IsInitialized());
        // Both repeated calls reach an already initialised client, the second with the secret
        // passed directly, so whatever they log is covered by the checks below.
        client.Initialize();
        client.Initialize("other", secret);
        // Passes the secret where a setting name belongs. The error that refuses it must not
        // repeat the text.
        client.SettingsRecord().SetSecretKeySetting(0, secret);
        client.SendAdEvent(AdAction::Show, AdType::Banner, "Admob", "SmallBanner");
        client.EndSession();
    }
    Device::SetDataDir({});
    // Broken local file and refused setting name (errors), refused initialise (a warning: no key yet).
    EXPECT_GE(LinesAt(log, LogLevel::Error) + LinesAt(log, LogLevel::Warning), 3);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    for (const auto& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    // SQLite normally removes the -wal file when the last connection closes. ReadBytes gives an
    // empty string for an absent file, so that entry then passes.
    for (const char* file : {"analytics.db", "analytics.db-wal"}) {
        EXPECT_EQ(testing::ReadBytes(dir / file).find(secret), std::string::npos) << file;
    }
}

}  // namespace
}  // namespace engine::analytics
