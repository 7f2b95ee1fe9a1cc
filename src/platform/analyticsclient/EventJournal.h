#pragma once
// The event queue's journal: a file beside the database, mapped into memory, that holds the rows
// appended since the last move into SQLite. The mapped pages belong to the kernel, so a record is
// safe from a kill of the process as soon as its bytes are copied. Each record carries its length
// and a checksum; reading takes whole, valid records from the front and stops at the first that is
// not one (a copy cut short by a kill, the zeros after the last record, or what an interrupted
// clear left behind). The file is locked while open, so a second process cannot share it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::analytics {

class EventJournal {
public:
    static constexpr std::size_t kBytes = 1 << 20;  // about a thousand events between two moves

    struct Record {
        std::int64_t seq = 0;
        bool ready = false;
        std::string payload;
        bool operator==(const Record&) const = default;
    };

    enum class OpenResult { Opened, InUse, Failed };

    EventJournal() = default;
    ~EventJournal();
    EventJournal(const EventJournal&) = delete;
    EventJournal& operator=(const EventJournal&) = delete;

    // Creates the file private to the user when missing; a link or anything but a regular file is
    // refused, and so is a file system without room for the whole journal. `error` says why when it
    // is not Opened.
    // `bytes` is the journal's size (tests and fuzzing use small ones).
    OpenResult Open(const std::filesystem::path& file, std::string& error, std::size_t bytes = kBytes);
    bool IsOpen() const { return map_ != nullptr; }
    // Unmaps and unlocks, leaving the records in the file for the next open.
    void Close();

    // The whole, valid records at the front of `bytes`, in order.
    static std::vector<Record> Parse(std::string_view bytes);
    std::vector<Record> Records() const { return Parse({map_, size_}); }

    // False when the record does not fit in what is left.
    bool Append(std::int64_t seq, bool ready, std::string_view payload);
    // Zeros what was written, from the front, so a kill while clearing leaves nothing whole to read.
    void Clear();
    std::size_t Used() const { return used_; }

private:
    int fd_ = -1;      // mapped
    int lockFd_ = -1;  // locked
    char* map_ = nullptr;
    std::size_t size_ = 0;
    std::size_t used_ = 0;  // bytes written since the last clear; zeros after them
};

}  // namespace engine::analytics
