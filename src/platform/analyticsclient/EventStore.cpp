#include "platform/analyticsclient/EventStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/device/CorruptFileName.h"
#include "platform/device/PrivateFile.h"

namespace engine::analytics {
namespace fs = std::filesystem;
namespace {

// Log pages past which a checkpoint is asked for (SQLite's own automatic threshold).
constexpr int kCheckpointPages = 1000;
constexpr int kBusyMilliseconds = 2000;
// Open's answer for a database whose tables are not the queue's (a code SQLite itself never returns).
constexpr int kWrongTables = SQLITE_FORMAT;

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, ready INTEGER NOT NULL, payload TEXT NOT NULL);"
    "BEGIN IMMEDIATE; COMMIT;";  // a file that cannot be written fails here, not at the first event

struct Column {
    const char* name;
    const char* type;
    int notNull;
    int primaryKey;
};

struct Table {
    const char* name;
    std::vector<Column> columns;
};

const std::vector<Table>& ExpectedTables() {
    static const std::vector<Table> tables = {
        {"meta", {{"key", "TEXT", 0, 1}, {"value", "TEXT", 1, 0}}},
        {"events", {{"id", "INTEGER", 0, 1}, {"ready", "INTEGER", 1, 0}, {"payload", "TEXT", 1, 0}}},
    };
    return tables;
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return statement;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// Takes group and other access away from a file that exists (SQLite gives its -wal and -shm the
// database file's mode, so a private database keeps them private too).
void KeepPrivate(const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) != 0)
        ::chmod(file.c_str(), info.st_mode & 0700);
}

// Creates the database file private to the user before SQLite would create it world-readable.
// SQLite refuses a database that is a link (SQLITE_OPEN_NOFOLLOW) but would follow one planted
// as its log or shared-memory file: such a link, under the queue's own names, goes.
Result<> CreatePrivate(const fs::path& file) {
    Result<int> fd = PrivateFile::Open(file, O_RDONLY);
    if (!fd) return Failure{fd.error()};
    ::close(*fd);
    for (const char* companion : {"-wal", "-shm"}) {
        std::error_code ignored;
        const fs::path link = WithSuffix(file, companion);
        if (fs::is_symlink(fs::symlink_status(link, ignored))) fs::remove(link, ignored);
    }
    return {};
}

// The journal's progress as the meta table holds it; anything but a whole non-negative number reads as
// "nothing recorded", which replays every whole record of the journal (a repeat rather than a loss).
std::int64_t ParseProgress(const std::string& text, const fs::path& file) {
    std::int64_t value = 0;
    if (text.empty()) return 0;  // a new queue
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc{} && end == text.data() + text.size() && value >= 0) return value;
    Debug::LogWarning("analytics: the journal progress in " + file.string() +
                      " is not a whole number; replaying the whole journal");
    return 0;
}

}  // namespace

EventStore::EventStore(fs::path path, std::size_t capacity, std::size_t journalBytes)
    : path_(std::move(path)), capacity_(std::max<std::size_t>(capacity, 1)), journalBytes_(journalBytes) {
    std::error_code ignored;  // an unusable folder shows up as the open failures below
    fs::create_directories(path_.parent_path(), ignored);
    OpenJournal();
    if (!durable_) return;
    if (Result<> created = CreatePrivate(path_); !created) {
        FallBackToMemory("cannot open it: " + created.error());
        return;
    }
    int rc = Open(path_.string());
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == kWrongTables) {
        SetAside(openError_);
        rc = Open(path_.string());
    }
    if (rc != SQLITE_OK) {
        FallBackToMemory("cannot open it: " + openError_);
        return;
    }
    for (const char* companion : {"-wal", "-shm"}) KeepPrivate(WithSuffix(path_, companion));
    // Checkpoints move to their own thread; the hook replaces SQLite's automatic ones on this connection.
    checkpointer_ = std::make_unique<WalCheckpointer>(path_);
    sqlite3_wal_hook(
        db_,
        [](void* checkpointer, sqlite3*, const char*, int pages) {
            if (pages >= kCheckpointPages) static_cast<WalCheckpointer*>(checkpointer)->Request();
            return SQLITE_OK;
        },
        checkpointer_.get());
    PrepareStatements();

    // A row that is not JSON (a queue written by something else) would fail every later update.
    sqlite3_exec(db_, ("DELETE FROM events WHERE NOT " + std::string(kReadableSql)).c_str(), nullptr, nullptr, nullptr);
    if (const int bad = sqlite3_changes(db_); bad > 0)
        Debug::LogWarning("analytics: dropped " + std::to_string(bad) + " unreadable events from " + path_.string());
    sqlite3_stmt* count = Prepare(db_, "SELECT COUNT(*) FROM events");
    if (sqlite3_step(count) == SQLITE_ROW) count_ = static_cast<std::size_t>(sqlite3_column_int64(count, 0));
    sqlite3_finalize(count);

    // Rows a killed process journalled but never moved: those past the recorded progress.
    const std::int64_t done = ParseProgress(Meta("journal_seq"), path_);
    std::int64_t last = done;
    for (EventJournal::Record& record : journal_.Records()) {
        last = std::max(last, record.seq);
        // Only this store writes the journal, and always JSON: anything else was never an event.
        if (record.seq > done && IsReadable(record.payload)) pending_.push_back(std::move(record));
    }
    nextSeq_ = last + 1;
    count_ += pending_.size();
    if (pending_.empty()) journal_.Clear();
    Flush();
}

EventStore::~EventStore() {
    Flush();
    journal_.Close();
    checkpointer_.reset();
    Close();
}

void EventStore::OpenJournal() {
    const fs::path file = WithSuffix(path_, ".journal");
    std::string why;
    switch (journal_.Open(file, why, journalBytes_)) {
        case EventJournal::OpenResult::Opened:
            return;
        case EventJournal::OpenResult::InUse:
            FallBackToMemory("another copy of the game is using it");
            return;
        case EventJournal::OpenResult::Failed:
            Debug::LogWarning("analytics: cannot map the journal " + file.string() + " (" + why +
                              "); events go straight to SQLite");
            return;
    }
}

bool EventStore::IsReadable(std::string_view payload) {
    return payload.find('\0') == std::string_view::npos && nlohmann::json::accept(payload);
}

int EventStore::Connect(const std::filesystem::path& file, sqlite3** db, int extraFlags) {
    return sqlite3_open_v2(file.c_str(), db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW | extraFlags, nullptr);
}

int EventStore::Open(const std::string& name) {
    int rc = Connect(name, &db_, SQLITE_OPEN_CREATE);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyMilliseconds);
        rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
        rc = SQLITE_READONLY;
        openError_ = "the file is read-only";
    } else if (rc == SQLITE_OK) {
        rc = CheckSchema();
    } else {
        openError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    if (rc != SQLITE_OK) Close();
    return rc;
}

int EventStore::CheckSchema() {
    sqlite3_stmt* columns = Prepare(db_, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid");
    int rc = SQLITE_OK;
    for (const Table& table : ExpectedTables()) {
        sqlite3_bind_text(columns, 1, table.name, -1, SQLITE_STATIC);
        std::size_t matched = 0;
        while (rc == SQLITE_OK && sqlite3_step(columns) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(columns, 1));
            const bool same = matched < table.columns.size() && name && type &&
                              strcasecmp(name, table.columns[matched].name) == 0 &&
                              strcasecmp(type, table.columns[matched].type) == 0 &&
                              sqlite3_column_int(columns, 2) == table.columns[matched].notNull &&
                              sqlite3_column_int(columns, 3) == table.columns[matched].primaryKey;
            if (!same) rc = kWrongTables;
            ++matched;
        }
        if (matched != table.columns.size()) rc = kWrongTables;
        sqlite3_reset(columns);
        if (rc != SQLITE_OK) {
            openError_ = std::string("its table \"") + table.name + "\" is not the event queue's";
            break;
        }
    }
    sqlite3_finalize(columns);
    return rc;
}

void EventStore::PrepareStatements() {
    insert_ = Prepare(db_, "INSERT INTO events(ready, payload) VALUES(?1, ?2)");
    setJournalSeq_ = Prepare(db_,
                             "INSERT INTO meta(key, value) VALUES('journal_seq', ?1) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    // A full queue makes room a hundredth at a time, so a long-full queue does not pay a delete per event.
    dropOldest_ = Prepare(db_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)");
    begin_ = Prepare(db_, "BEGIN IMMEDIATE");
    commit_ = Prepare(db_, "COMMIT");
    rollback_ = Prepare(db_, "ROLLBACK");
}

void EventStore::Close() {
    for (sqlite3_stmt** statement : {&insert_, &dropOldest_, &setJournalSeq_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void EventStore::SetAside(const std::string& why) {
    const fs::path aside = CorruptFileName::For(path_);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    // The log may hold the last commits of the file set aside: it goes with it.
    fs::rename(WithSuffix(path_, "-wal"), WithSuffix(aside, "-wal"), ec);
    fs::remove(WithSuffix(path_, "-shm"), ec);
    Debug::LogWarning("analytics: the event queue " + path_.string() + " was unusable (" + why + "); kept it as " +
                      aside.string() + " and started a new one");
}

// The journal keeps what it holds for the next launch; rows not yet in the file move to memory.
void EventStore::FallBackToMemory(const std::string& why) {
    Debug::LogError("analytics: the event queue " + path_.string() + " is not usable (" + why +
                    "); events are kept in memory");
    durable_ = false;
    journal_.Close();
    checkpointer_.reset();
    Close();
    Open(":memory:");
    PrepareStatements();
    count_ = 0;
    for (const EventJournal::Record& row : pending_) count_ += Insert(row.ready, row.payload) ? 1 : 0;
    pending_.clear();
}

bool EventStore::Step(sqlite3_stmt* statement) {
    const int rc = statement ? sqlite3_step(statement) : SQLITE_MISUSE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool EventStore::Run(sqlite3_stmt* statement, std::string_view what) {
    if (Step(statement)) return true;
    Debug::LogError("analytics: cannot " + std::string(what) + " in the event queue " + path_.string() + " (" +
                    sqlite3_errmsg(db_) + ")");
    return false;
}

std::string EventStore::Meta(std::string_view key) const {
    sqlite3_stmt* select = Prepare(db_, "SELECT value FROM meta WHERE key = ?1");
    BindText(select, 1, key);
    std::string value = sqlite3_step(select) == SQLITE_ROW ? ColumnText(select, 0) : std::string();
    sqlite3_finalize(select);
    return value;
}

void EventStore::SetMeta(std::string_view key, std::string_view value) {
    sqlite3_stmt* upsert = Prepare(db_,
                                   "INSERT INTO meta(key, value) VALUES(?1, ?2) "
                                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    BindText(upsert, 1, key);
    BindText(upsert, 2, value);
    Run(upsert, "write " + std::string(key));
    sqlite3_finalize(upsert);
}

void EventStore::RowsRemovedElsewhere(std::size_t count) {
    if (!durable_) return;
    std::size_t now = count_;
    while (!count_.compare_exchange_weak(now, now - std::min(now, count))) {
    }
}

void EventStore::DropOldest() {
    if (!warnedFull_) {
        Debug::LogWarning("analytics: the event queue " + path_.string() + " is full (" + std::to_string(capacity_) +
                          " events); dropping the oldest");
        warnedFull_ = true;
    }
    sqlite3_bind_int64(dropOldest_, 1, static_cast<sqlite3_int64>(std::max<std::size_t>(capacity_ / 100, 1)));
    if (Run(dropOldest_, "drop the oldest events")) count_ -= static_cast<std::size_t>(sqlite3_changes(db_));
}

void EventStore::Append(std::string_view payload, bool ready) {
    while (count_ >= capacity_) {
        Flush();
        const std::size_t before = count_;
        DropOldest();
        if (count_ == before) break;  // the delete failed and said so; still try to keep the new event
    }
    // A record larger than the whole journal, or no journal at all: straight into SQLite.
    const bool journalled = journal_.Append(nextSeq_, ready, payload) ||
                            (journal_.IsOpen() && (Flush(), journal_.Append(nextSeq_, ready, payload)));
    if (!journalled) {
        if (Insert(ready, payload)) {
            ++count_;
        } else {
            Debug::LogError("analytics: cannot write an event in the event queue " + path_.string() + " (" +
                            sqlite3_errmsg(db_) + ")");
        }
        return;
    }
    pending_.push_back({nextSeq_++, ready, std::string(payload)});
    ++count_;
    if (pending_.size() >= kBatch) Flush();
}

bool EventStore::Insert(bool ready, std::string_view payload) {
    sqlite3_bind_int(insert_, 1, ready ? 1 : 0);
    sqlite3_bind_text(insert_, 2, payload.data(), static_cast<int>(payload.size()), SQLITE_STATIC);
    return Step(insert_);
}

// The rows and the journal's progress commit together, and the journal is cleared only after the
// commit, so a kill at any point replays nothing twice and loses nothing.
void EventStore::Move(bool wait) {
    if (pending_.empty() || (!wait && deliveryWriting_)) return;
    if (!wait) sqlite3_busy_timeout(db_, 0);
    const int began = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (!wait) sqlite3_busy_timeout(db_, kBusyMilliseconds);
    if (began == SQLITE_BUSY) return;  // another connection is writing: the rows stay journalled
    bool written = began == SQLITE_DONE;
    for (std::size_t i = 0; written && i < pending_.size(); ++i)
        written = Insert(pending_[i].ready, pending_[i].payload);
    if (written) {
        sqlite3_bind_int64(setJournalSeq_, 1, nextSeq_ - 1);  // the highest seq given out or replayed
        written = Step(setJournalSeq_);
    }
    if (written) {
        written = sqlite3_step(commit_) == SQLITE_DONE;
        sqlite3_reset(commit_);
    }
    if (!written) {
        const std::string why = sqlite3_errmsg(db_);
        if (sqlite3_get_autocommit(db_) == 0) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        FallBackToMemory("cannot write to it: " + why);
        return;
    }
    pending_.clear();
    journal_.Clear();
}

void EventStore::MarkPendingReady(std::string_view jsonPatch) {
    Flush();
    const std::string sql = "UPDATE events SET payload = json_patch(payload, ?1), ready = 1 WHERE ready = 0 AND " +
                            std::string(kReadableSql);
    sqlite3_stmt* update = Prepare(db_, sql.c_str());
    BindText(update, 1, jsonPatch);
    Run(update, "complete the waiting events");
    sqlite3_finalize(update);
}

std::vector<EventStore::Row> EventStore::Rows() {
    Flush();
    std::vector<Row> rows;
    sqlite3_stmt* select = Prepare(db_, "SELECT id, ready, payload FROM events ORDER BY id");
    while (sqlite3_step(select) == SQLITE_ROW) {
        rows.push_back({sqlite3_column_int64(select, 0), sqlite3_column_int(select, 1) != 0, ColumnText(select, 2)});
    }
    sqlite3_finalize(select);
    return rows;
}

}  // namespace engine::analytics
