#pragma once
// The analytics queue: a SQLite file of event envelopes (JSON text) and a small key-value table,
// in WAL mode with normal synchronisation, private to the user. Append copies the row into the
// journal (EventJournal), which survives a kill as soon as Append returns, and Flush moves
// journalled rows into SQLite in one transaction: once a frame, every kBatch rows, when the journal
// is full, before any read and when the store closes. Journal records are cleared only after their
// rows committed; opening replays what a killed process left behind. Checkpoints run on a thread of
// their own (WalCheckpointer), and delivery reads and deletes rows through connections of its own.
// A file that is not a database, or not this queue's database, is set aside under a timestamped
// name and started afresh; when the file cannot be opened or written, or another process holds the
// queue, the store says so once and keeps its rows in memory instead. Used from one thread, except
// RowsRemovedElsewhere.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analyticsclient/EventJournal.h"
#include "platform/analyticsclient/WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::analytics {

class EventStore {
public:
    static constexpr std::size_t kBatch = 64;

    struct Row {
        std::int64_t id = 0;  // increasing in the order rows were appended
        bool ready = false;   // false: waiting for a session to complete its envelope
        std::string payload;
    };

    EventStore(std::filesystem::path path, std::size_t capacity, std::size_t journalBytes = EventJournal::kBytes);
    ~EventStore();
    EventStore(const EventStore&) = delete;
    EventStore& operator=(const EventStore&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool IsDurable() const { return durable_; }
    std::size_t Count() const { return count_; }
    std::size_t Capacity() const { return capacity_; }

    // Empty when the key was never set.
    std::string Meta(std::string_view key) const;
    void SetMeta(std::string_view key, std::string_view value);

    // `payload` is a JSON text. Past the capacity the oldest row makes room (one warning per store).
    void Append(std::string_view payload, bool ready);
    // Moves the journalled rows into SQLite. Waits for another connection's write to finish;
    // TryFlush leaves the rows journalled for the next call instead (the once-a-frame move).
    void Flush() { Move(true); }
    void TryFlush() { Move(false); }
    // Merges a JSON object into the payload of every row that is not ready, and marks them ready.
    void MarkPendingReady(std::string_view jsonPatch);
    // Every row, the journalled ones moved in first.
    std::vector<Row> Rows();

    // Whether a payload may go out: JSON, and no NUL byte (JSON readers stop at one, so "{…}\0junk"
    // would read as JSON and go out whole). kReadableSql says the same of the `payload` column.
    static bool IsReadable(std::string_view payload);
    static constexpr std::string_view kReadableSql =
        "(json_valid(payload) AND instr(CAST(payload AS BLOB), x'00') = 0)";

    // Opens a connection of one thread to the queue's file (never through a symbolic link); SQLite's code.
    static int Connect(const std::filesystem::path& file, sqlite3** db, int extraFlags = 0);

    // Delivery is about to delete the rows the collector took (any thread): until it says it is done,
    // the once-a-frame move leaves rows journalled instead of taking SQLite's write lock, so the delete
    // follows the answer at once instead of waiting behind frame after frame of moves.
    void YieldToDelivery(bool yielding) { deliveryWriting_ = yielding; }

    // Delivery deleted `count` rows of the file through its own connection (any thread). Once the
    // store keeps its rows in memory, the file's rows are no longer the ones it counts.
    void RowsRemovedElsewhere(std::size_t count);

private:
    int Open(const std::string& name);
    int CheckSchema();
    void Close();
    void PrepareStatements();
    void SetAside(const std::string& why);
    void FallBackToMemory(const std::string& why);
    static bool Step(sqlite3_stmt* statement);  // quietly
    bool Run(sqlite3_stmt* statement, std::string_view what);
    void DropOldest();
    void OpenJournal();
    void Move(bool wait);
    bool Insert(bool ready, std::string_view payload);

    std::filesystem::path path_;
    std::size_t capacity_;
    std::size_t journalBytes_;
    std::atomic<bool> durable_ = true;
    std::atomic<bool> deliveryWriting_ = false;
    bool warnedFull_ = false;
    std::atomic<std::size_t> count_ = 0;
    std::string openError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* dropOldest_ = nullptr;
    sqlite3_stmt* setJournalSeq_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    EventJournal journal_;
    // Rows in the journal and not yet in SQLite; moving them changes no row anyone sees.
    std::vector<EventJournal::Record> pending_;
    std::int64_t nextSeq_ = 1;
};

}  // namespace engine::analytics
