#pragma once
// Delivery of the queue to the collector, on a thread of its own with its own SQLite connection
// (WAL lets it read while the frame thread writes). It first says hello (init: whether sending is
// enabled, and the collector's clock), then sends a batch of ready rows every period while rows
// wait, and deletes rows only after the collector took them, at once, so a kill loses none and
// resends only a batch whose delete it cut short (docs/analytics.md has the whole bound). Answers: 200 deletes the
// batch; 400 drops it with a warning (it can never succeed); 401 stops sending for the session with an error; 413
// halves the batch; anything else, a timeout or no connection keeps the rows and backs off (RetryDelay). While the
// device is offline it does not try. The secret key leaves this object only as signatures.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/analyticsclient/EventBatch.h"
#include "platform/analyticsclient/GzipCompressor.h"
#include "platform/analyticsclient/HttpPoster.h"
#include "platform/analyticsclient/RequestSigner.h"
#include "platform/analyticsclient/RetryDelay.h"

struct sqlite3;

namespace engine::analytics {

class EventStore;

struct DeliveryOptions {
    std::chrono::milliseconds batchPeriod{8000};
    std::chrono::milliseconds firstRetry{8000};
    std::chrono::milliseconds longestRetry{300000};
    std::chrono::milliseconds requestTimeout{30000};
    std::size_t maxEvents = 500;
    std::size_t maxBytes = 1 << 20;  // of JSON, before compression
};

class DeliveryWorker {
public:
    struct Keys {
        std::string collectorUrl;  // checked by CollectorAddress
        std::string gameKey;
        std::string secretKey;
    };

    // `initBody` is the init request's JSON (platform, os_version, sdk_version), made by the caller's thread.
    DeliveryWorker(EventStore& store, Keys keys, std::string initBody, DeliveryOptions options);
    ~DeliveryWorker();  // abandons a request in progress; the rows stay queued
    DeliveryWorker(const DeliveryWorker&) = delete;
    DeliveryWorker& operator=(const DeliveryWorker&) = delete;

    // Sends what is ready now, without waiting for the period or a back-off, and returns once nothing
    // ready is left, sending has stopped, or `wait` has passed (what remains stays queued).
    void Drain(std::chrono::milliseconds wait);
    // A session of this launch: its events take this launch's correction to the collector's clock
    // (measured at hello, kept in the queue's meta table), even when sent by a later launch whose
    // clock differs. Events of a launch that never reached the collector go uncorrected.
    void NoteSession(std::string sessionId);

private:
    enum class Outcome { Sent, Empty, Retry, Stop };

    void Run();
    Outcome Hello();
    Outcome SendBatch();
    Outcome Answered(const HttpPoster::Response& response, std::size_t count);
    HttpPoster::Response Post(const std::string& path, std::string_view body, const std::string& signature);
    bool ReadBatch(std::size_t limit);
    void Delete();
    void LoadClockOffsets();
    void KeepClockOffsets();
    std::int64_t ClockOffsetOf(std::string_view payload) const;

    EventStore& store_;
    const std::filesystem::path database_;
    const std::string url_;
    const std::string gameKey_;
    const RequestSigner signer_;
    const std::string initBody_;
    const DeliveryOptions options_;

    sqlite3* db_ = nullptr;
    HttpPoster poster_;
    GzipCompressor compressor_;
    EventBatch batch_;
    RetryDelay retry_;
    std::size_t limit_;
    std::int64_t clockOffset_ = 0;
    bool clockMeasured_ = false;
    std::map<std::string, std::int64_t, std::less<>> sessionOffsets_;  // by session id, all launches
    std::size_t sessionsKept_ = 0;  // of sessions_, how many have their offset in the meta table
    bool failing_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    bool stopping_ = false;
    bool stopped_ = false;  // sending stopped for the session (401, disabled)
    bool draining_ = false;
    std::uint64_t drainAsked_ = 0;
    std::uint64_t drainDone_ = 0;
    std::vector<std::string> sessions_;  // this launch's, in order
    std::thread thread_;                 // last: starts once the rest is ready
};

}  // namespace engine::analytics
