// The queue's database and journal: kills, damaged journals, damaged or foreign databases, a
// database that refuses writes, file modes and a second process on the same queue.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/analyticsclient/EventStore.h"
#include "platform/core/Debug.h"
#include "tests/platform/analyticsclient/AnalyticsTestSupport.h"
#include "tests/support/KilledChild.h"

namespace engine::analytics::testing {
namespace {

constexpr int kJournalled = 10;

std::string Numbered(int n) {
    return "{\"n\":" + std::to_string(n) + "}";
}

std::vector<int> Numbers(EventStore& store) {
    std::vector<int> numbers;
    for (const auto& payload : Payloads(store)) numbers.push_back(payload["n"].get<int>());
    return numbers;
}

std::vector<int> Range(int count) {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) numbers[static_cast<std::size_t>(i)] = i;
    return numbers;
}

void Sql(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    sqlite3_close(handle);
}

std::vector<std::filesystem::path> SetAside(const TempDir& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("queue.db.corrupt-") && !name.ends_with("-wal")) files.push_back(entry.path());
    }
    return files;
}

// A real journal holding kJournalled rows that wait for a session, as a process killed before its
// first move into SQLite leaves it. The queue in `dir` then holds those rows (moved when it closed).
std::string MakeJournal(const TempDir& dir) {
    EventStore store(dir / "queue.db", 1000);
    for (int i = 0; i < kJournalled; ++i) store.Append(Numbered(i), false);
    return ReadBytes(dir / "queue.db.journal");
}

std::string ZeroedFrom(std::string bytes, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < std::min(to, bytes.size()); ++i) bytes[i] = 0;
    return bytes;
}

TEST(EventStoreTest, JournalledRowsComeBackOnceAfterAKill) {
    TempDir dir;
    const auto db = dir / "queue.db";
    constexpr int kRows = static_cast<int>(EventStore::kBatch) + 6;  // one batch in SQLite, six only journalled
    ASSERT_TRUE(hh::testing::KillChildWhenReady([&](const auto& appended) {
        EventStore store(db, 1000);
        for (int i = 0; i < kRows; ++i) store.Append(Numbered(i), true);
        appended();
        for (;;) pause();
    }));

    for (int reopen = 0; reopen < 2; ++reopen) {
        EventStore store(db, 1000);
        EXPECT_EQ(Numbers(store), Range(kRows)) << "reopen " << reopen;
    }
}

// What a kill leaves in the journal of a queue that never committed those rows: whole, valid records
// from the front come back, in order; a record cut short or damaged, and everything after it, does not.
TEST(EventStoreTest, ReplayTakesOnlyWholeValidRecordsFromTheFront) {
    TempDir source;
    const std::string journal = MakeJournal(source);
    const std::size_t recordSize = (journal.find_last_not_of('\0') + 1) / kJournalled;
    struct Case {
        const char* what;
        std::string bytes;
        int rows;
    };
    std::string flipped = journal;
    flipped[3 * recordSize + recordSize - 2] ^= 0x20;  // in the fourth record's payload
    const std::vector<Case> cases = {
        {"whole", journal, kJournalled},
        {"last record cut short", ZeroedFrom(journal, kJournalled * recordSize - 3, journal.size()), kJournalled - 1},
        {"a payload byte changed", flipped, 3},
        {"a header cut short", ZeroedFrom(journal, 5 * recordSize + 10, journal.size()), 5},
        {"old text lines", "1 1 {\"n\":1}\n2 1 {\"n\":2}\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        { EventStore empty(dir / "queue.db", 1000); }
        dir.Write("queue.db.journal", c.bytes);
        EventStore store(dir / "queue.db", 1000);
        EXPECT_EQ(Numbers(store), Range(c.rows));
    }
}

// A kill while the journal is cleared after a commit leaves zeros in front of the old records and
// fragments of one: neither comes back, nothing is repeated, and the waiting rows can still be completed.
TEST(EventStoreTest, AnInterruptedClearAfterTheCommitRepeatsNothing) {
    TempDir dir;
    const std::string journal = MakeJournal(dir);
    const std::size_t used = journal.find_last_not_of('\0') + 1;
    for (std::size_t zeroed : {std::size_t{1}, std::size_t{24}, std::size_t{31}, used / 2, used - 1}) {
        SCOPED_TRACE("zeroed " + std::to_string(zeroed));
        dir.Write("queue.db.journal", ZeroedFrom(journal, 0, zeroed));
        EventStore store(dir / "queue.db", 1000);
        EXPECT_EQ(Numbers(store), Range(kJournalled));
        EXPECT_EQ(store.Count(), static_cast<std::size_t>(kJournalled));
    }
    EventStore store(dir / "queue.db", 1000);
    store.MarkPendingReady(R"({"session_num":1})");
    for (const auto& row : store.Rows()) EXPECT_TRUE(row.ready) << row.payload;
}

// Kills at random instants of appends and moves, the journal clear among them: every reopen finds each
// row once, in order, and none stuck.
TEST(EventStoreTest, KillsDuringAppendsAndClearsLoseAndRepeatNothing) {
    TempDir dir;
    const auto db = dir / "queue.db";
    std::mt19937 random(7);
    const std::string padding(200, 'p');
    for (int round = 0; round < 24; ++round) {
        const auto grace = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
        ASSERT_TRUE(hh::testing::KillChildWhenReady(
            [&](const auto& ready) {
                EventStore store(db, 1'000'000);
                int n = static_cast<int>(store.Count());
                ready();
                for (;;) store.Append("{\"n\":" + std::to_string(n++) + ",\"p\":\"" + padding + "\"}", false);
            },
            grace));
        EventStore store(db, 1'000'000);
        const std::vector<int> numbers = Numbers(store);
        ASSERT_EQ(numbers, Range(static_cast<int>(numbers.size()))) << "round " << round;
    }
    EventStore store(db, 1'000'000);
    store.MarkPendingReady(R"({"session_num":1})");
    for (const auto& row : store.Rows()) ASSERT_TRUE(row.ready);
}

// Whatever the meta table says the journal's progress is, opening goes on: the journal replays whole.
TEST(EventStoreTest, UnreadableJournalProgressReplaysTheJournal) {
    for (const char* progress : {"abc", "99999999999999999999999", "-5", "12x", ""}) {
        SCOPED_TRACE(std::string("progress \"") + progress + "\"");
        TempDir source;
        const std::string journal = MakeJournal(source);
        TempDir dir;
        { EventStore empty(dir / "queue.db", 1000); }
        Sql(dir / "queue.db", std::string("INSERT INTO meta VALUES('journal_seq', '") + progress + "')");
        dir.Write("queue.db.journal", journal);
        EventStore store(dir / "queue.db", 1000);
        EXPECT_TRUE(store.IsDurable());
        EXPECT_EQ(Numbers(store), Range(kJournalled));
    }
}

// A file that is not this queue's database is set aside under its own timestamped name, and the
// queue starts afresh and works.
TEST(EventStoreTest, ForeignOrDamagedDatabasesAreSetAsideEachUnderItsOwnName) {
    const std::vector<std::string> damage = {
        "DROP TABLE events; CREATE TABLE events(id INTEGER PRIMARY KEY, payload TEXT)",
        "DROP TABLE meta; CREATE TABLE meta(key TEXT, value TEXT, extra INTEGER)",
        "DROP TABLE events; CREATE TABLE events(id INTEGER PRIMARY KEY, ready TEXT NOT NULL, payload TEXT NOT NULL)",
        "",  // not a database at all
    };
    TempDir dir;
    const auto db = dir / "queue.db";
    for (std::size_t i = 0; i < damage.size(); ++i) {
        SCOPED_TRACE(damage[i]);
        {
            EventStore store(db, 1000);
            store.Append(Numbered(-1), true);
        }
        if (damage[i].empty()) {
            std::filesystem::remove(db);
            dir.Write("queue.db", std::string(8192, 'z'));
        } else {
            Sql(db, damage[i]);
        }
        MemoryLogSink log;
        EventStore store(db, 1000);
        EXPECT_TRUE(store.IsDurable());
        EXPECT_EQ(LinesContaining(log, "was unusable"), 1);
        store.Append(Numbered(0), true);
        EXPECT_EQ(Numbers(store), Range(1));
        EXPECT_EQ(SetAside(dir).size(), i + 1);
    }
}

// A row that is not JSON (written by something else) is dropped at open and never blocks completing the others.
TEST(EventStoreTest, ARowThatIsNotJsonNeverBlocksTheOthers) {
    TempDir dir;
    const auto db = dir / "queue.db";
    {
        EventStore store(db, 1000);
        store.Append(Numbered(0), false);
    }
    Sql(db, "INSERT INTO events(ready, payload) VALUES(0, '{\"n\":1, \"cut')");
    MemoryLogSink log;
    EventStore store(db, 1000);
    store.Append(Numbered(1), false);
    store.MarkPendingReady(R"({"session_num":1})");
    EXPECT_EQ(Numbers(store), Range(2));
    for (const auto& row : store.Rows()) EXPECT_TRUE(row.ready);
    EXPECT_EQ(LinesContaining(log, "dropped 1 unreadable events"), 1);
}

// A database that refuses writes keeps the journal's rows in the journal for the next launch and
// the queue goes on in memory, with one error.
TEST(EventStoreTest, ADatabaseThatRefusesWritesKeepsTheJournalAndFallsBackToMemory) {
    TempDir source;
    const std::string journal = MakeJournal(source);
    TempDir dir;
    const auto db = dir / "queue.db";
    { EventStore empty(db, 1000); }
    Sql(db, "CREATE TRIGGER refuse BEFORE INSERT ON events BEGIN SELECT RAISE(FAIL, 'disk says no'); END");
    dir.Write("queue.db.journal", journal);
    {
        MemoryLogSink log;
        EventStore store(db, 1000);
        EXPECT_FALSE(store.IsDurable());
        EXPECT_EQ(Numbers(store), Range(kJournalled));
        store.Append(Numbered(kJournalled), false);
        EXPECT_EQ(store.Count(), static_cast<std::size_t>(kJournalled + 1));
        int errors = 0;
        for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
        EXPECT_EQ(errors, 1);
    }
    Sql(db, "DROP TRIGGER refuse");
    EventStore store(db, 1000);
    EXPECT_TRUE(store.IsDurable());
    EXPECT_EQ(Numbers(store), Range(kJournalled));
}

// Root may write any file, so as root the check runs in a child that gives up root first.
TEST(EventStoreTest, AReadOnlyDatabaseFallsBackToMemory) {
    TempDir dir;
    const auto db = dir / "queue.db";
    { EventStore empty(db, 1000); }
    const auto check = [&] {
        ::chmod(db.c_str(), 0400);
        EventStore store(db, 1000);
        store.Append(Numbered(0), true);
        return !store.IsDurable() && Numbers(store) == Range(1);
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(check());
        return;
    }
    constexpr uid_t kNobody = 65534;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ::chown(entry.path().c_str(), kNobody, kNobody);
    ASSERT_EQ(::chown(dir.Path().c_str(), kNobody, kNobody), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        MemoryLogSink quiet;
        _exit(::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && check() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(EventStoreTest, EveryFileOfTheQueueIsPrivateToTheUser) {
    TempDir dir;
    const auto db = dir / "queue.db";
    const mode_t oldMask = ::umask(022);
    dir.Write("queue.db.journal", "");
    ::chmod((dir / "queue.db.journal").c_str(), 0644);
    {
        EventStore store(db, 1000);
        for (int i = 0; i < 100; ++i) store.Append(Numbered(i), true);
        store.Flush();
        for (const char* file : {"queue.db", "queue.db-wal", "queue.db-shm", "queue.db.journal"}) {
            struct stat info {};
            ASSERT_EQ(::stat((dir / file).c_str(), &info), 0) << file;
            EXPECT_EQ(info.st_mode & 077, 0u) << file;
        }
    }
    ::umask(oldMask);
}

// JSON readers stop at a NUL byte, so "{…}\0junk" read as JSON and went out whole; the collector's 400
// for it then dropped the good events of its batch too.
TEST(EventStoreTest, APayloadWithANulByteIsNeverTaken) {
    TempDir dir;
    const auto db = dir / "queue.db";
    { EventStore empty(db, 1000); }
    Sql(db, "INSERT INTO events(ready, payload) VALUES(1, CAST(x'7b7d006a756e6b' AS TEXT))");
    {
        EventJournal journal;
        std::string why;
        ASSERT_EQ(journal.Open(dir / "queue.db.journal", why), EventJournal::OpenResult::Opened) << why;
        ASSERT_TRUE(journal.Append(1, true, std::string("{\"n\":0}\0junk", 12)));
        ASSERT_TRUE(journal.Append(2, true, Numbered(1)));
    }
    MemoryLogSink log;
    EventStore store(db, 1000);
    EXPECT_EQ(Numbers(store), std::vector<int>{1});
    EXPECT_EQ(LinesContaining(log, "dropped 1 unreadable events"), 1);
    EXPECT_FALSE(EventStore::IsReadable(std::string("{}\0", 3)));
    EXPECT_TRUE(EventStore::IsReadable("{}"));
}

int RowsInFile(const std::filesystem::path& db) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM events", -1, &count, nullptr);
    const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(handle);
    return rows;
}

// While delivery deletes what the collector took, the frame's move stays out of SQLite's way: its rows
// wait in the journal, safe from a kill, and go in at the next frame after.
TEST(EventStoreTest, TheFramesMoveStepsAsideWhileDeliveryDeletes) {
    TempDir dir;
    const auto db = dir / "queue.db";
    EventStore store(db, 1000);
    store.Append(Numbered(0), true);
    store.YieldToDelivery(true);
    store.TryFlush();
    EXPECT_EQ(RowsInFile(db), 0);
    store.YieldToDelivery(false);
    store.TryFlush();
    EXPECT_EQ(RowsInFile(db), 1);
    EXPECT_EQ(Numbers(store), Range(1));
}

TEST(EventStoreTest, ASecondStoreOnTheSameQueueKeepsItsRowsInMemory) {
    TempDir dir;
    EventStore first(dir / "queue.db", 1000);
    MemoryLogSink log;
    EventStore second(dir / "queue.db", 1000);
    EXPECT_TRUE(first.IsDurable());
    EXPECT_FALSE(second.IsDurable());
    EXPECT_EQ(LinesContaining(log, "another copy of the game is using it"), 1);
    second.Append(Numbered(0), true);
    EXPECT_EQ(Numbers(first), Range(0));
}

}  // namespace
}  // namespace engine::analytics::testing
