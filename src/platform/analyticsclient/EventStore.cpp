#include "platform/analyticsclient/EventStore.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>

#include <charconv>
#include <cstring>


#include "platform/core/Debug.h"

namespace engine::analytics {
namespace {

// Room for about a thousand events between two flushes.
constexpr std::size_t kJournalBytes = 1 << 20;

// Log pages past which a checkpoint is asked for (SQLite's own automatic threshold).
constexpr int kCheckpointPages = 1000;

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, ready INTEGER NOT NULL, payload TEXT NOT NULL);";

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

}  // namespace

EventStore::EventStore(std::filesystem::path path, std::size_t capacity)
    : path_(std::move(path)), capacity_(std::max<std::size_t>(capacity, 1)) {
    std::error_code ignored;  // an unusable folder shows up as the open failure below
    std::filesystem::create_directories(path_.parent_path(), ignored);
    int rc = Open(path_.string());
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
        SetAsideUnreadableFile();
        rc = Open(path_.string());
    }
    if (rc != SQLITE_OK) {
        Debug::LogError("analytics: cannot open the event queue " + path_.string() + " (" + openError_ +
                        "); events are kept in memory");
        durable_ = false;
        Open(":memory:");
    }
    if (durable_) {
        // Checkpoints move to their own thread; the hook replaces SQLite's automatic ones on this connection.
        checkpointer_ = std::make_unique<WalCheckpointer>(path_);
        sqlite3_wal_hook(
            db_,
            [](void* checkpointer, sqlite3*, const char*, int pages) {
                if (pages >= kCheckpointPages) static_cast<WalCheckpointer*>(checkpointer)->Request();
                return SQLITE_OK;
            },
            checkpointer_.get());
    }
    insert_ = Prepare(db_, "INSERT INTO events(ready, payload) VALUES(?1, ?2)");
    setJournalSeq_ = Prepare(db_, "INSERT INTO meta(key, value) VALUES('journal_seq', ?1) "
                                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    // A full queue makes room a hundredth at a time, so a long-full queue does not pay a delete per event.
    dropOldest_ = Prepare(db_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)");
    sqlite3_stmt* count = Prepare(db_, "SELECT COUNT(*) FROM events");
    if (sqlite3_step(count) == SQLITE_ROW) count_ = static_cast<std::size_t>(sqlite3_column_int64(count, 0));
    sqlite3_finalize(count);
    if (durable_) OpenJournal();
}

EventStore::~EventStore() {
    Flush();
    if (map_) ::munmap(map_, mapSize_);
    if (journal_ >= 0) ::close(journal_);
    checkpointer_.reset();
    Close();
}

int EventStore::Open(const std::string& name) {
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 2000);
        rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        openError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
    }
    return rc;
}

void EventStore::Close() {
    sqlite3_finalize(insert_);
    sqlite3_finalize(dropOldest_);
    sqlite3_finalize(setJournalSeq_);
    sqlite3_close(db_);
    insert_ = dropOldest_ = setJournalSeq_ = nullptr;
    db_ = nullptr;
}

void EventStore::SetAsideUnreadableFile() {
    std::filesystem::path aside = path_;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = path_;
        companion += suffix;
        std::filesystem::remove(companion, ec);
    }
    Debug::LogWarning("analytics: the event queue " + path_.string() + " was unreadable; kept it as " +
                      aside.string() + " and started a new one");
}

bool EventStore::Run(sqlite3_stmt* statement, std::string_view what) const {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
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
    sqlite3_stmt* upsert = Prepare(db_, "INSERT INTO meta(key, value) VALUES(?1, ?2) "
                                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    BindText(upsert, 1, key);
    BindText(upsert, 2, value);
    Run(upsert, "write " + std::string(key));
    sqlite3_finalize(upsert);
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
    // One record a line: a payload with a line break (never a JSON envelope) goes straight to SQLite.
    const std::int64_t seq = nextSeq_;
    record_.assign(std::to_string(seq)).append(ready ? " 1 " : " 0 ").append(payload).push_back('\n');
    if (map_ && record_.size() >= mapSize_ - used_) Flush();
    if (!map_ || record_.size() >= mapSize_ - used_ || payload.find('\n') != std::string_view::npos) {
        if (Insert({0, ready, std::string(payload)}, 0)) ++count_;
        return;
    }
    // The bytes after the journal's records are zeros, so a copy cut short by a kill ends in no line break
    // and is never read back.
    std::memcpy(map_ + used_, record_.data(), record_.size());
    used_ += record_.size();
    ++nextSeq_;
    pending_.push_back({seq, ready, std::string(payload)});
    ++count_;
    if (pending_.size() >= kBatch) Flush();
}

bool EventStore::Insert(const PendingRow& row, std::int64_t seq) const {
    sqlite3_bind_int(insert_, 1, row.ready ? 1 : 0);
    sqlite3_bind_text(insert_, 2, row.payload.data(), static_cast<int>(row.payload.size()), SQLITE_STATIC);
    if (!Run(insert_, "write an event")) return false;
    if (seq > 0) {
        sqlite3_bind_int64(setJournalSeq_, 1, seq);
        Run(setJournalSeq_, "note the journal's progress");
    }
    return true;
}

// The rows and the journal's progress commit together, so a kill between the commit and the
// truncation replays nothing twice.
void EventStore::Flush() const {
    if (pending_.empty()) return;
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    for (const PendingRow& row : pending_) Insert(row, row.seq);
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Debug::LogError("analytics: cannot move journalled events into " + path_.string() + " (" +
                        sqlite3_errmsg(db_) + "); they stay in the journal");
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    pending_.clear();
    std::memset(map_, 0, used_);  // from the front, so a kill while clearing leaves nothing to read
    used_ = 0;
}

void EventStore::OpenJournal() {
    std::filesystem::path file = path_;
    file += ".journal";
    journal_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    void* map = MAP_FAILED;
    if (journal_ >= 0 && ::ftruncate(journal_, kJournalBytes) == 0)
        map = ::mmap(nullptr, kJournalBytes, PROT_READ | PROT_WRITE, MAP_SHARED, journal_, 0);
    if (map == MAP_FAILED) {
        Debug::LogWarning("analytics: cannot map the journal " + file.string() + "; events go straight to SQLite");
        if (journal_ >= 0) ::close(journal_);
        journal_ = -1;
        return;
    }
    map_ = static_cast<char*>(map);
    mapSize_ = kJournalBytes;
    Replay();
}

// Rows a killed process journalled but never moved: those past the recorded progress, whole lines only.
void EventStore::Replay() {
    const std::string recorded = Meta("journal_seq");
    const std::int64_t done = recorded.empty() ? 0 : std::stoll(recorded);
    const std::size_t length = ::strnlen(map_, mapSize_);
    std::int64_t last = done;
    for (std::size_t at = 0; at < length;) {
        const char* end = static_cast<const char*>(std::memchr(map_ + at, '\n', length - at));
        if (!end) break;  // cut short by the kill
        const std::string_view line(map_ + at, static_cast<std::size_t>(end - (map_ + at)));
        at = static_cast<std::size_t>(end - map_) + 1;
        const auto space = line.find(' ');
        std::int64_t seq = 0;
        if (space == std::string_view::npos || line.size() < space + 3 ||
            std::from_chars(line.data(), line.data() + space, seq).ec != std::errc{})
            continue;
        last = std::max(last, seq);
        if (seq <= done) continue;
        pending_.push_back({seq, line[space + 1] == '1', std::string(line.substr(space + 3))});
        ++count_;
    }
    nextSeq_ = last + 1;
    used_ = length;
    Flush();
    if (pending_.empty()) {
        std::memset(map_, 0, used_);
        used_ = 0;
    }
}

void EventStore::MarkPendingReady(std::string_view jsonPatch) {
    Flush();
    sqlite3_stmt* update =
        Prepare(db_, "UPDATE events SET payload = json_patch(payload, ?1), ready = 1 WHERE ready = 0");
    BindText(update, 1, jsonPatch);
    Run(update, "complete the waiting events");
    sqlite3_finalize(update);
}

std::vector<EventStore::Row> EventStore::Rows() const {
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
