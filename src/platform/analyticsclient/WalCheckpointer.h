#pragma once
// Copies a database's write-ahead log back into the file on a thread of its own, through its own
// connection, so the fsyncs a checkpoint needs never stall the thread that appends (they take
// tens of milliseconds, a dropped frame). Request() is cheap and may be called after every commit.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine::analytics {

class WalCheckpointer {
public:
    explicit WalCheckpointer(std::filesystem::path database);
    ~WalCheckpointer();  // finishes a running checkpoint, then stops
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    void Request();

private:
    void Run();

    std::filesystem::path database_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace engine::analytics
