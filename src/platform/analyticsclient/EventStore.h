#pragma once
// The analytics queue: a SQLite file of event envelopes (JSON text) and a small key-value table,
// in WAL mode with normal synchronisation. Append copies the row into a journal file beside the
// database that is mapped into memory (shared pages belong to the kernel, so the row survives the
// process being killed as soon as Append returns, at the cost of a copy), and Flush moves journalled
// rows into SQLite in one transaction: once a frame, every kBatch rows, when the journal is full,
// before any read and when the store closes. Opening replays what a killed process left behind.
// Checkpoints run on a thread of their own (WalCheckpointer). When the file cannot be opened the
// store says so once and keeps its rows in memory instead; a file that is not a database is set
// aside and started afresh. Used from one thread.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analyticsclient/WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::analytics {

class EventStore {
public:
    static constexpr std::size_t kBatch = 64;

    struct Row {
        std::int64_t id = 0;   // increasing in the order rows were appended
        bool ready = false;    // false: waiting for a session to complete its envelope
        std::string payload;
    };

    EventStore(std::filesystem::path path, std::size_t capacity);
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

    // Past the capacity the oldest row makes room (one warning per store).
    void Append(std::string_view payload, bool ready);
    // Moves the journalled rows into SQLite (the app calls it once a frame).
    void Flush() const;
    // Merges a JSON object into the payload of every row that is not ready, and marks them ready.
    void MarkPendingReady(std::string_view jsonPatch);
    std::vector<Row> Rows() const;

private:
    struct PendingRow {
        std::int64_t seq;
        bool ready;
        std::string payload;
    };

    int Open(const std::string& name);
    void Close();
    void SetAsideUnreadableFile();
    bool Run(sqlite3_stmt* statement, std::string_view what) const;
    void DropOldest();
    void OpenJournal();
    void Replay();
    bool Insert(const PendingRow& row, std::int64_t seq) const;

    std::filesystem::path path_;
    std::size_t capacity_;
    bool durable_ = true;
    bool warnedFull_ = false;
    std::size_t count_ = 0;
    std::string openError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* dropOldest_ = nullptr;
    sqlite3_stmt* setJournalSeq_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    // Rows written to the journal and not yet to SQLite; moving them changes no row anyone sees.
    mutable std::vector<PendingRow> pending_;
    int journal_ = -1;
    char* map_ = nullptr;          // the journal: records "<seq> <ready> <payload>\n", zeros after them
    std::size_t mapSize_ = 0;
    mutable std::size_t used_ = 0;
    std::int64_t nextSeq_ = 1;
    std::string record_;
};

}  // namespace engine::analytics
