#pragma once
// The analytics queue: a SQLite file of event envelopes (JSON text) and a small key-value table,
// in WAL mode with normal synchronisation, so a row survives the process being killed as soon
// as Append returns. Checkpoints run on a thread of their own (WalCheckpointer). When the file
// cannot be opened the store says so once and keeps its rows in memory instead; a file that is
// not a database is set aside and started afresh. Used from one thread.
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
    // Merges a JSON object into the payload of every row that is not ready, and marks them ready.
    void MarkPendingReady(std::string_view jsonPatch);
    std::vector<Row> Rows() const;

private:
    int Open(const std::string& name);
    void Close();
    void SetAsideUnreadableFile();
    bool Run(sqlite3_stmt* statement, std::string_view what);
    void DropOldest();

    std::filesystem::path path_;
    std::size_t capacity_;
    bool durable_ = true;
    bool warnedFull_ = false;
    std::size_t count_ = 0;
    std::string openError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* dropOldest_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

}  // namespace engine::analytics
