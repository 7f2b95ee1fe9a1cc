/*
 * Sends queued events to the collector from a thread that has its own SQLite connection. Run wakes
 * when a period ends or Drain asks, greets the collector with Hello until that succeeds once, then
 * has SendBatch read, seal and post the oldest ready rows. Answered turns the HTTP status into an
 * Outcome, which sets the next wake-up or stops sending. Rows are deleted only after an answer, so
 * a crash in between repeats a batch rather than losing it. mutex_ guards the flags, drain
 * counters and session list shared with callers, and is released during network and database work.
 */
#include "platform/analyticsclient/DeliveryWorker.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "platform/analyticsclient/EventStore.h"
#include "platform/core/Debug.h"
#include "platform/device/Device.h"

namespace engine::analytics {
namespace {

std::int64_t UnixSecondsNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// SQLite's own busy wait sleeps longer each time (1, 2, 5, 10 … ms): behind a frame thread that moves
// rows every frame it slept some 45 ms before a delete got its turn, long enough for a kill to send
// the batch again. Short steady sleeps take the lock within a fraction of a millisecond of its release;
// still a second in all before giving up.
constexpr int kBusySleepMicroseconds = 100;
constexpr int kBusyTries = 10000;

// SQLite passes the number of earlier calls for the same lock: 0 to 9999 sleep and ask for another
// try, while 10000 returns 0 and the statement fails with SQLITE_BUSY.
int RetrySoon(void*, int tries) {
    if (tries >= kBusyTries) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(kBusySleepMicroseconds));
    return 1;
}

std::string Describe(const HttpPoster::Response& response) {
    return response.status != 0 ? "status " + std::to_string(response.status) : response.error;
}

}  // namespace

// The thread starts inside the initialiser list and Run uses the other members at once, so thread_
// must stay the last one declared: members are initialised in declaration order. limit_ is at
// least 1 because a LIMIT of 0 would make a full queue look empty.
DeliveryWorker::DeliveryWorker(EventStore& store, Keys keys, std::string initBody, DeliveryOptions options)
    : store_(store),
      database_(store.Path()),
      url_(std::move(keys.collectorUrl)),
      gameKey_(std::move(keys.gameKey)),
      signer_(std::move(keys.secretKey)),
      initBody_(std::move(initBody)),
      options_(options),
      retry_(options.firstRetry, options.longestRetry, std::random_device{}()),
      limit_(std::max<std::size_t>(options.maxEvents, 1)),
      thread_([this] { Run(); }) {}

// The flag is set under the mutex so that Run cannot miss it between testing its condition and
// going to sleep. The thread may be in a request or waiting on wake_, hence both wake-ups. The
// database is closed after the join because the thread uses it until then.
DeliveryWorker::~DeliveryWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    poster_.Interrupt();
    wake_.notify_one();
    thread_.join();
    sqlite3_close(db_);
}

void DeliveryWorker::Drain(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (stopped_) return;
    // Each call takes a number and waits until a pass has covered it: if drainAsked_ goes from 4
    // to 5, the wait ends once drainDone_ is 5 or more, when sending has stopped, or when the time
    // is up.
    const std::uint64_t asked = ++drainAsked_;
    wake_.notify_one();
    drained_.wait_for(lock, wait, [&] { return drainDone_ >= asked || stopped_; });
}

void DeliveryWorker::NoteSession(std::string sessionId) {
    std::lock_guard lock(mutex_);
    sessions_.push_back(std::move(sessionId));
}

namespace {

constexpr std::string_view kOffsetKey = "clock_offset:";
constexpr std::string_view kSessionField = "\"session_id\":\"";

}  // namespace

// The corrections measured by earlier launches for their own sessions.
void DeliveryWorker::LoadClockOffsets() {
    // substr counts from 1. The prefix has 13 characters, so ?2 is 13 and ?1 is 14, and
    // "clock_offset:abc" yields "abc". LIKE would treat the underscore as a wildcard.
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db_, "SELECT substr(key, ?1), value FROM meta WHERE substr(key, 1, ?2) = ?3", -1, &select,
                       nullptr);
    sqlite3_bind_int(select, 1, static_cast<int>(kOffsetKey.size()) + 1);
    sqlite3_bind_int(select, 2, static_cast<int>(kOffsetKey.size()));
    sqlite3_bind_text(select, 3, kOffsetKey.data(), static_cast<int>(kOffsetKey.size()), SQLITE_STATIC);
    while (sqlite3_step(select) == SQLITE_ROW) {
        const char* session = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        if (session) sessionOffsets_[session] = sqlite3_column_int64(select, 1);
    }
    sqlite3_finalize(select);
}

// This launch's correction, once measured, for each of its sessions.
void DeliveryWorker::KeepClockOffsets() {
    // Until then sessions_ keeps growing and sessionsKept_ stays put, so sessions noted before the
    // first good answer are stored later.
    if (!clockMeasured_) return;
    std::vector<std::string> fresh;
    {
        std::lock_guard lock(mutex_);
        // sessionsKept_ is the index of the first session not yet taken: with 3 noted and 2 kept,
        // the third is copied. Copying lets the lock go before the inserts, so NoteSession does
        // not wait for SQLite.
        fresh.assign(sessions_.begin() + static_cast<std::ptrdiff_t>(sessionsKept_), sessions_.end());
        sessionsKept_ = sessions_.size();
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db_, "INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2", -1,
                       &insert, nullptr);
    for (const std::string& session : fresh) {
        sessionOffsets_[session] = clockOffset_;
        const std::string key = std::string(kOffsetKey) + session;
        // SQLITE_TRANSIENT makes SQLite copy the key, which dies at the end of this turn while the
        // binding outlives sqlite3_reset.
        sqlite3_bind_text(insert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, clockOffset_);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// Searches the payload's text instead of parsing it, so it relies on the field being written
// without spaces around the colon. A payload without the field, or a session without a known
// offset, gets 0, which means no correction.
std::int64_t DeliveryWorker::ClockOffsetOf(std::string_view payload) const {
    const std::size_t at = payload.find(kSessionField);
    if (at == std::string_view::npos) return 0;
    const std::size_t start = at + kSessionField.size();
    const std::size_t end = payload.find('"', start);
    if (end == std::string_view::npos) return 0;
    const auto found = sessionOffsets_.find(payload.substr(start, end - start));
    return found == sessionOffsets_.end() ? 0 : found->second;
}

void DeliveryWorker::Run() {
    const bool opened = EventStore::Connect(database_, &db_) == SQLITE_OK;
    if (opened) {
        sqlite3_busy_handler(db_, RetrySoon, nullptr);
        LoadClockOffsets();
        sqlite3_wal_autocheckpoint(db_, 0);  // the checkpointer's thread does them, never a delete's commit
        // As the queue's own connection: a commit is safe from a kill once written, without a flush to
        // the disk that kept the delete tens of milliseconds behind the answer (a power cut may resend).
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    bool greeted = false;
    // Due at once, so the first pass does not wait for a period.
    auto next = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    if (!opened) {
        Debug::LogWarning("analytics: delivery cannot open " + database_.string() + " (" + sqlite3_errmsg(db_) +
                          "); events stay queued");
        stopped_ = true;
    }
    while (!stopping_) {
        if (stopped_) {
            drained_.notify_all();
            // Sending is over, but the thread stays until the destructor asks it to end; callers
            // in Drain have just been released.
            wake_.wait(lock, [&] { return stopping_; });
            break;
        }
        wake_.wait_until(lock, next, [&] { return stopping_ || drainAsked_ != drainDone_; });
        if (stopping_) break;
        // Copied under the lock, because requests can arrive while this pass sends. If it serves 5
        // and number 6 comes in meanwhile, drainDone_ becomes 5 and the next wait returns at once
        // for 6.
        const std::uint64_t draining = drainAsked_;
        const bool drain = draining != drainDone_;
        if (!drain && std::chrono::steady_clock::now() < next) continue;
        // KeepClockOffsets locks mutex_ itself, and a slow request would otherwise block Drain and
        // NoteSession past their callers' patience.
        lock.unlock();
        Outcome outcome = Outcome::Empty;  // offline: no tries until the next period
        if (Device::NetworkReachable()) {
            // Once greeted, it stays so: a failed batch later is retried without another init.
            outcome = greeted ? Outcome::Sent : Hello();
            greeted = outcome == Outcome::Sent;
            if (greeted) {
                KeepClockOffsets();
                // A periodic pass sends one batch; a drain goes on until the queue is empty or an
                // answer other than Sent comes back.
                do outcome = SendBatch();
                while (outcome == Outcome::Sent && drain);
            }
        }
        lock.lock();
        const auto now = std::chrono::steady_clock::now();
        if (outcome == Outcome::Retry) {
            next = now + retry_.Next();
        } else {
            next = now + options_.batchPeriod;
            if (outcome != Outcome::Stop) retry_.Reset();
        }
        stopped_ = stopped_ || outcome == Outcome::Stop;
        // The request counts as served even if the pass failed or the device was offline, so Drain
        // promises an attempt and not delivery.
        if (drain) {
            drainDone_ = draining;
            drained_.notify_all();
        }
    }
}

HttpPoster::Response DeliveryWorker::Post(const std::string& path, std::string_view body,
                                          const std::string& signature) {
    // An empty Expect header is libcurl's way to leave out "Expect: 100-continue", which can hold
    // a body back while waiting for the server's go-ahead.
    const std::vector<std::string> headers = {"Content-Type: application/json", "Content-Encoding: gzip",
                                              "Authorization: " + signature, "Expect:"};
    return poster_.Post(url_ + "/v2/" + gameKey_ + path, body, headers, options_.requestTimeout);
}

DeliveryWorker::Outcome DeliveryWorker::Hello() {
    std::string body;
    if (!compressor_.Compress(initBody_, body)) return Outcome::Retry;
    const HttpPoster::Response response = Post("/init", body, signer_.Sign(body));
    // Only 401 may be handed on from here: for 200, 400 and 413 Answered deletes the current
    // batch, and no batch has been posted yet.
    if (response.status == 401) return Answered(response, 0);
    if (response.status != 200) {
        if (!failing_)
            Debug::LogWarning("analytics: the collector did not answer init (" + Describe(response) +
                              "); trying again later");
        failing_ = true;
        return Outcome::Retry;
    }
    // With exceptions off, bad JSON gives a discarded value, which the object test below catches
    // as well.
    const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
    if (!answer.is_object()) {
        Debug::LogWarning("analytics: the collector's init answer is not a JSON object; trying again later");
        return Outcome::Retry;
    }
    if (const auto serverTs = answer.find("server_ts"); serverTs != answer.end() && serverTs->is_number()) {
        const double seconds = serverTs->get<double>();
        // The bounds keep the cast to an integer in range; a time in milliseconds, about 1.7e12,
        // is ignored too. With the server at 1000 and this clock at 940 the offset is 60, so it is
        // positive when the device is behind.
        if (seconds > 0 && seconds < 1e12) {
            clockOffset_ = static_cast<std::int64_t>(seconds) - UnixSecondsNow();
            clockMeasured_ = true;
        }
    }
    // A missing field, or one that is not the boolean false, leaves sending on.
    if (const auto enabled = answer.find("enabled"); enabled != answer.end() && *enabled == false) {
        Debug::Log("analytics: the collector turned sending off for this session; events stay queued");
        KeepClockOffsets();  // a later launch sends them, with the clock they were recorded under
        return Outcome::Stop;
    }
    failing_ = false;
    return Outcome::Sent;
}

bool DeliveryWorker::ReadBatch(std::size_t limit) {
    batch_.Clear();
    sqlite3_stmt* select = nullptr;
    static const std::string sql = "SELECT id, payload FROM events WHERE ready = 1 AND " +
                                   std::string(EventStore::kReadableSql) + " ORDER BY id LIMIT ?1";
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &select, nullptr);
    sqlite3_bind_int64(select, 1, static_cast<sqlite3_int64>(limit));
    while (sqlite3_step(select) == SQLITE_ROW) {
        // The view points into SQLite's row and is invalid after the next step, so the row is used
        // up within this turn.
        const std::string_view payload(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
        // The first row is taken whatever its size, or one oversized event would block the queue.
        // After that, with 900 bytes gathered and a limit of 1000, a row of 200 ends the batch and
        // waits for the next.
        if (batch_.Count() > 0 && batch_.Bytes() + payload.size() > options_.maxBytes) break;
        batch_.Add(sqlite3_column_int64(select, 0), payload, ClockOffsetOf(payload));
    }
    sqlite3_finalize(select);
    return batch_.Count() > 0;
}

DeliveryWorker::Outcome DeliveryWorker::SendBatch() {
    for (;;) {
        if (!ReadBatch(limit_)) return Outcome::Empty;
        if (!batch_.Seal(compressor_, signer_)) {
            Debug::LogError("analytics: cannot compress or sign a batch; events stay queued");
            return Outcome::Stop;
        }
        const HttpPoster::Response response = Post("/events", batch_.Body(), batch_.Signature());
        if (response.status != 413 || batch_.Count() == 1) return Answered(response, batch_.Count());
        // Half of what was sent, not of limit_, since maxBytes may have cut the batch short: 40
        // events under a limit of 500 give 20. The count is at least 2 here, so the limit never
        // reaches 0; a single event that is too large goes to Answered and is dropped.
        limit_ = batch_.Count() / 2;  // the collector's limit holds for the rest of the session
    }
}

DeliveryWorker::Outcome DeliveryWorker::Answered(const HttpPoster::Response& response, std::size_t count) {
    switch (response.status) {
        case 200:
            Delete();
            failing_ = false;
            return Outcome::Sent;
        case 400:
        case 413:
            Debug::LogWarning("analytics: the collector refused " + std::to_string(count) + " events (status " +
                              std::to_string(response.status) + "); dropped them");
            Delete();
            // Counts as Sent so that a drain moves on. Rows are read in id order, so refused ones
            // left in place would head the next batch again.
            return Outcome::Sent;
        case 401:
            Debug::LogError(
                "analytics: the collector refused the game's keys (status 401); sending stops for this "
                "session and the events stay queued");
            return Outcome::Stop;
        default:
            if (!failing_)
                Debug::LogWarning("analytics: delivery failed (" + Describe(response) +
                                  "); the events stay queued and go later");
            // Mutes the warning for the failures that follow, until a 200 clears it.
            failing_ = true;
            return Outcome::Retry;
    }
}

void DeliveryWorker::Delete() {
    // All ids travel as one JSON array in a single parameter: "[3,4,7," becomes "[3,4,7]" when the
    // last comma is overwritten. The batch must hold at least one id, or the opening bracket would
    // be overwritten; SendBatch posts none that is empty.
    std::string ids = "[";
    for (const std::int64_t id : batch_.Ids()) ids.append(std::to_string(id)).push_back(',');
    ids.back() = ']';
    sqlite3_stmt* remove = nullptr;
    sqlite3_prepare_v2(db_, "DELETE FROM events WHERE id IN (SELECT value FROM json_each(?1))", -1, &remove, nullptr);
    sqlite3_bind_text(remove, 1, ids.data(), static_cast<int>(ids.size()), SQLITE_STATIC);
    // Held just around the step, which takes the write lock, and released before the result is
    // looked at, so a failed delete does not leave the store yielding.
    store_.YieldToDelivery(true);
    const int stepped = sqlite3_step(remove);
    store_.YieldToDelivery(false);
    if (stepped == SQLITE_DONE) {
        // Reports the rows really deleted, which can be fewer than the ids. sqlite3_changes speaks
        // of this connection's latest change, so no other write may come between.
        store_.RowsRemovedElsewhere(static_cast<std::size_t>(sqlite3_changes(db_)));
    } else {
        Debug::LogWarning("analytics: cannot delete delivered events (" + std::string(sqlite3_errmsg(db_)) +
                          "); they may be sent again");
    }
    sqlite3_finalize(remove);
}

}  // namespace engine::analytics
