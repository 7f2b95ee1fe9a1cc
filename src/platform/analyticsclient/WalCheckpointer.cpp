/*
 * Runs SQLite checkpoints on a worker thread that sleeps until Request() or the destructor raises
 * a flag under mutex_ and signals wake_. The worker owns its connection from open to close, and
 * the destructor joins it. Requests raised before the worker picks up the flag collapse into one
 * checkpoint.
 */
#include "platform/analyticsclient/WalCheckpointer.h"

#include <sqlite3.h>

#include "platform/analyticsclient/EventStore.h"
#include "platform/core/Debug.h"

namespace engine::analytics {

WalCheckpointer::WalCheckpointer(std::filesystem::path database)
    : database_(std::move(database)), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        if (requested_) return;
        requested_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::Run() {
    sqlite3* db = nullptr;
    if (EventStore::Connect(database_, &db) != SQLITE_OK) {
        Debug::LogWarning("analytics: cannot open " + database_.string() + " to checkpoint it (" + sqlite3_errmsg(db) +
                          "); its log file will grow until the game restarts");
        sqlite3_close(db);
        return;
    }
    sqlite3_busy_timeout(db, 1000);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        // Stopping wins over a pending request, which is then dropped.
        if (stopping_) break;
        // Cleared before the checkpoint, so a request made while it runs raises the flag again and
        // gets another pass.
        requested_ = false;
        lock.unlock();
        // Passive: never waits for the writer; what it cannot copy now goes with the next request.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(db);
}

}  // namespace engine::analytics
