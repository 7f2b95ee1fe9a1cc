#pragma once
// The analytics client: initialise with the game's keys, send design and ad events, end the session.
// Every accepted event is in the SQLite queue before the call returns (see EventStore); events sent
// before initialisation are queued too and join the first session. Once initialised with a collector
// address (the HH_GA_COLLECTOR_URL setting, else the settings record's), DeliveryWorker sends the
// queue from a thread of its own; ending a session waits at most a second for what is ready to go.
// The secret key stays in memory: no log line, event or file of this client shows it.
// Used from the frame thread.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/analyticsclient/AnalyticsEvent.h"
#include "platform/analyticsclient/DeliveryWorker.h"
#include "platform/analyticsclient/EventStore.h"
#include "platform/analyticsclient/Settings.h"

namespace engine::analytics {

class AnalyticsClient {
public:
    using EventListener = std::function<void(const AnalyticsEvent&)>;

    static constexpr std::size_t kDefaultMaxQueuedEvents = 10000;
    static constexpr std::string_view kDatabaseFileName = "analytics.db";
    static constexpr std::string_view kCollectorUrlSetting = "HH_GA_COLLECTOR_URL";
    static constexpr std::chrono::milliseconds kSessionEndWait{1000};

    explicit AnalyticsClient(std::filesystem::path databasePath, std::size_t maxQueuedEvents = kDefaultMaxQueuedEvents);
    ~AnalyticsClient();  // ends a running session
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    // The process's client, queueing to Device::DataDir()/analytics.db, created at first use.
    // It is not destroyed at exit: the application calls EndSession() when it quits.
    static AnalyticsClient& Instance();
    // Ends its session and closes it; the next Instance() opens afresh (another data folder, tests).
    static void ResetInstance();

    // The settings record, read from Settings::DefaultFile() at first use unless LoadSettings came first.
    Settings& SettingsRecord();
    void LoadSettings(const std::filesystem::path& file);

    // Reads the keys and build of the record's entry for this device's platform (entry 0 when it has none)
    // and initialises with them. A key setting without a value is refused with an error naming the setting.
    void Initialize();
    // Starts the first session. An empty key is refused with an error; a second initialisation is ignored.
    void Initialize(std::string_view gameKey, std::string_view secretKey);
    bool IsInitialized() const { return !gameKey_.empty() && !secretKey_.empty(); }

    // A session opens with a "user" event and closes with a "session_end" event carrying its length in seconds.
    // Initialize starts one; after EndSession (quit, background) StartSession begins the next. EndSession
    // hands what is ready to delivery and waits for it at most kSessionEndWait.
    void StartSession();
    void EndSession();
    bool InSession() const { return !sessionId_.empty(); }

    // Dropped with one warning naming the id when the id breaks the service's rules (EventValidator).
    void SendDesignEvent(std::string_view eventId, std::optional<float> value = std::nullopt);
    // Dropped with one warning when the action or ad type is not a defined value.
    void SendAdEvent(AdAction action, AdType adType, std::string_view network, std::string_view placement);

    // Listeners see every accepted design and ad event, after it is queued, in the order added.
    // A listener must not add or remove listeners while it runs.
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    const std::string& UserId() const { return userId_; }
    const std::string& SessionId() const { return sessionId_; }  // empty outside a session
    std::int64_t SessionNum() const { return sessionNum_; }      // sessions started on this device so far
    EventStore& Queue() { return queue_; }
    // Periods and limits of delivery (tests shorten them); takes effect at initialisation.
    void SetDeliveryOptions(const DeliveryOptions& options) { deliveryOptions_ = options; }
    // Moves the events of this frame from the queue's journal into its database (once a frame); while
    // delivery is writing to the database they wait in the journal for the next frame.
    void Flush() { queue_.TryFlush(); }

private:
    void Accept(const AnalyticsEvent& event);
    void Write(const nlohmann::ordered_json& fields);
    void RebuildEnvelope();
    void StartDelivery();

    EventStore queue_;
    std::optional<Settings> settings_;
    std::string gameKey_;
    std::string secretKey_;
    std::string userId_;
    std::string sessionId_;
    std::int64_t sessionNum_ = 0;
    std::int64_t sessionStart_ = 0;
    std::string build_;
    std::string envelopeText_;  // the fields every event carries (session fields once in a session), unclosed
    std::string payload_;       // reused for each event's text
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextListenerId_ = 1;
    DeliveryOptions deliveryOptions_;
    std::unique_ptr<DeliveryWorker> delivery_;  // after queue_: stops before the queue closes
};

}  // namespace engine::analytics
