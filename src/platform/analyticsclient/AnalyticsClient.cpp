/*
 * Turns sessions, design events and ad events into JSON texts and queues them for a worker that
 * sends them to the collector. Events may come before initialisation: they are queued without a
 * session and join the next one that starts. Initialize finds the keys, starts the session and
 * then tries to start delivery; if that fails, events stay queued. Each text is a prepared
 * envelope plus the event's time and own fields, so RebuildEnvelope has to run whenever the
 * session or build_ changes.
 */
#include "platform/analyticsclient/AnalyticsClient.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "platform/analyticsclient/CollectorAddress.h"
#include "platform/analyticsclient/DeliveryLibraries.h"
#include "platform/analyticsclient/EventValidator.h"
#include "platform/analyticsclient/LocalSettings.h"
#include "platform/core/Debug.h"
#include "platform/device/Device.h"

namespace engine::analytics {
namespace {

// The client's own version, on the init request and every event alike.
std::string SdkVersion() {
    return "hh " + std::string(Device::AppVersion());
}

constexpr const char* kUserIdKey = "user_id";
constexpr const char* kSessionNumKey = "session_num";

// A random (version 4) UUID.
std::string NewUuid() {
    std::random_device device;
    auto random64 = [&] { return (std::uint64_t{device()} << 32) | device(); };
    // The masks set the version digit to 4 here and the top two bits of low to binary 10, so the
    // third group starts with 4 and the fourth with 8, 9, a or b.
    const std::uint64_t high = (random64() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    const std::uint64_t low = (random64() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    using Hex = unsigned long long;
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx", Hex{high >> 32}, Hex{(high >> 16) & 0xFFFF},
                  Hex{high & 0xFFFF}, Hex{low >> 48}, Hex{low & 0xFFFFFFFFFFFFull});
    return text;
}

std::int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Device::Now().time_since_epoch()).count();
}

// Reads a stored counter without failing: empty, unreadable or too large text leaves 0, and "-3"
// is raised to 0.
std::int64_t ParseCount(const std::string& text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::max<std::int64_t>(value, 0);
}

AnalyticsClient*& InstanceSlot() {
    static AnalyticsClient* client = nullptr;
    return client;
}

}  // namespace

AnalyticsClient::AnalyticsClient(std::filesystem::path databasePath, std::size_t maxQueuedEvents)
    : queue_(std::move(databasePath), maxQueuedEvents), build_(Device::AppVersion()) {
    userId_ = queue_.Meta(kUserIdKey);
    // The first run with this database makes the user id; later runs read it back, so the user
    // stays the same across launches.
    if (userId_.empty()) {
        userId_ = NewUuid();
        queue_.SetMeta(kUserIdKey, userId_);
    }
    sessionNum_ = ParseCount(queue_.Meta(kSessionNumKey));
    RebuildEnvelope();
}

AnalyticsClient::~AnalyticsClient() {
    EndSession();
}

AnalyticsClient& AnalyticsClient::Instance() {
    AnalyticsClient*& client = InstanceSlot();
    // Created on first use. The slot is a plain pointer, so the client lives until ResetInstance
    // deletes it.
    if (!client) client = new AnalyticsClient(Device::DataDir() / kDatabaseFileName);
    return *client;
}

void AnalyticsClient::ResetInstance() {
    // The destructor ends an open session, so resetting can write a last event and wait for
    // delivery.
    delete std::exchange(InstanceSlot(), nullptr);
}

Settings& AnalyticsClient::SettingsRecord() {
    // Loaded on first need, so a record chosen earlier through LoadSettings is kept.
    if (!settings_) settings_ = Settings::Load(Settings::DefaultFile());
    return *settings_;
}

void AnalyticsClient::LoadSettings(const std::filesystem::path& file) {
    settings_ = Settings::Load(file);
}

void AnalyticsClient::Initialize() {
    if (IsInitialized()) {
        Debug::LogWarning("analytics: already initialised");
        return;
    }
    const Settings& settings = SettingsRecord();
    if (settings.PlatformCount() == 0) {
        Debug::LogError("analytics: initialise refused: the settings record lists no platform");
        return;
    }
    int index = settings.IndexOfPlatform(Device::PlatformName());
    if (index < 0) {
        // An unlisted platform borrows the first entry; the check above guarantees that there is
        // one.
        index = 0;
        Debug::Log("analytics: no settings entry for platform " + std::string(Device::PlatformName()) + "; using " +
                   settings.Platform(0));
    }
    const std::string gameKey = settings.GameKey(index);
    const std::string secretKey = settings.SecretKey(index);
    auto refuse = [&](const std::string& setting, const std::string& what) {
        const std::string& platform = settings.Platform(index);
        if (setting.empty()) {
            Debug::LogError("analytics: initialise refused: platform " + platform + " names no " + what + " setting");
        } else {
            // Keys not configured is how every developer build and test machine runs: a warning.
            Debug::LogWarning("analytics: initialise refused: the " + what + " setting " + setting + " of platform " +
                              platform + " has no value (environment or local-settings.json)");
        }
    };
    if (gameKey.empty()) {
        refuse(settings.GameKeySetting(index), "game key");
        return;
    }
    if (secretKey.empty()) {
        refuse(settings.SecretKeySetting(index), "secret key");
        return;
    }
    // Set before the keys are passed on, because StartSession puts build_ into the envelope and
    // into the waiting events.
    if (!settings.Build(index).empty()) build_ = settings.Build(index);
    Initialize(gameKey, secretKey);
}

void AnalyticsClient::Initialize(std::string_view gameKey, std::string_view secretKey) {
    if (IsInitialized()) {
        Debug::LogWarning("analytics: already initialised");
        return;
    }
    if (gameKey.empty() || secretKey.empty()) {
        Debug::LogError(std::string("analytics: initialise refused: the ") + (gameKey.empty() ? "game" : "secret") +
                        " key is empty");
        return;
    }
    // The keys are stored first: StartSession refuses to run until the client counts as
    // initialised.
    gameKey_ = gameKey;
    secretKey_ = secretKey;
    StartSession();
    Debug::Log("analytics: initialised, session " + std::to_string(sessionNum_));
    StartDelivery();
}

void AnalyticsClient::StartDelivery() {
    // The local setting wins over the settings record. The record is consulted only if already
    // loaded, which need not be so when the keys were passed in directly.
    std::string url = LocalSettings::Value(kCollectorUrlSetting);
    if (url.empty() && settings_) url = settings_->CollectorUrl();
    if (url.empty()) {
        Debug::Log("analytics: no collector address (" + std::string(kCollectorUrlSetting) + "); events stay queued");
        return;
    }
    if (!DeliveryLibraries::Load()) {
        Debug::LogError("analytics: delivery cannot start (" + DeliveryLibraries::Failure() + "); events stay queued");
        return;
    }
    std::string why;
    const std::optional<std::string> checked = CollectorAddress::Check(url, why);
    if (!checked) {
        // The address is not quoted: a key pasted in the wrong place must not reach the log.
        Debug::LogError("analytics: the collector address is refused (" + why + "); events stay queued");
        return;
    }
    // Delivery works only from a durable queue, so an in-memory one gets no worker.
    if (!queue_.IsDurable()) {
        Debug::LogWarning("analytics: the event queue is in memory only; it is not delivered");
        return;
    }
    const std::string initBody = nlohmann::ordered_json{
        {"platform", Device::PlatformName()},
        {"os_version", Device::OsVersion()},
        {"sdk_version",
         SdkVersion()}}.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    delivery_ = std::make_unique<DeliveryWorker>(queue_, DeliveryWorker::Keys{*checked, gameKey_, secretKey_}, initBody,
                                                 deliveryOptions_);
    // The session started before the worker existed, so StartSession could not announce it.
    if (InSession()) delivery_->NoteSession(sessionId_);
}

void AnalyticsClient::StartSession() {
    if (!IsInitialized()) {
        Debug::LogWarning("analytics: a session starts only after initialising");
        return;
    }
    if (InSession()) return;
    // Read again from the queue and raised by one: a stored 4 makes this session 5.
    sessionNum_ = ParseCount(queue_.Meta(kSessionNumKey)) + 1;
    // Stored at once, so a run that ends abruptly does not lead to the same number being used
    // again.
    queue_.SetMeta(kSessionNumKey, std::to_string(sessionNum_));
    sessionId_ = NewUuid();
    if (delivery_) delivery_->NoteSession(sessionId_);
    sessionStart_ = UnixSeconds();
    // Has to follow the new id and number and precede the "user" event below, which must carry
    // them.
    RebuildEnvelope();
    // Events sent before the session was there join it.
    queue_.MarkPendingReady(
        nlohmann::ordered_json{{"session_id", sessionId_}, {"session_num", sessionNum_}, {"build", build_}}.dump());
    Write({{"category", "user"}});
}

void AnalyticsClient::EndSession() {
    if (!InSession()) return;
    // Written while the session id is still set, so the event belongs to the session it ends. The
    // length is held at 0 if the clock was moved back: a start of 1000 and an end of 990 give 0,
    // not -10.
    Write({{"category", "session_end"}, {"length", std::max<std::int64_t>(UnixSeconds() - sessionStart_, 0)}});
    sessionId_.clear();
    // From here on events carry no session and wait in the queue for the next one.
    RebuildEnvelope();
    if (delivery_) {
        // Flushed before draining, so that the closing event is stored when the worker gets its
        // last chance to send.
        queue_.Flush();
        delivery_->Drain(kSessionEndWait);
    }
}

void AnalyticsClient::SendDesignEvent(std::string_view eventId, std::optional<float> value) {
    if (!EventValidator::IsValidDesignEventId(eventId)) {
        Debug::LogWarning("analytics: design event dropped, invalid id \"" + std::string(eventId) + "\"");
        return;
    }
    // JSON has no NaN or infinity; the library would write null in their place.
    if (value && !std::isfinite(*value)) {
        Debug::LogWarning("analytics: design event dropped, \"" + std::string(eventId) +
                          "\" has a value that is not a finite number");
        return;
    }
    AnalyticsEvent event;
    event.category = AnalyticsEvent::Category::Design;
    event.eventId = eventId;
    event.value = value;
    Accept(event);
}

void AnalyticsClient::SendAdEvent(AdAction action, AdType adType, std::string_view network,
                                  std::string_view placement) {
    const bool validAction = !AdActionName(action).empty();
    // An enum value without a name is invalid. The action is checked first, so the warning names
    // it even when both are wrong.
    if (!validAction || AdTypeName(adType).empty()) {
        Debug::LogWarning("analytics: ad event dropped, invalid " + std::string(validAction ? "ad type" : "action") +
                          " for placement \"" + std::string(placement) + "\"");
        return;
    }
    AnalyticsEvent event;
    event.category = AnalyticsEvent::Category::Ads;
    event.action = action;
    event.adType = adType;
    event.network = network;
    event.placement = placement;
    Accept(event);
}

int AnalyticsClient::AddEventListener(EventListener listener) {
    // The id is stored with the listener and raised only on return, so no two registrations share
    // one.
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void AnalyticsClient::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// Queues the event first and then tells the listeners in the order they were added. Session events
// go straight to Write, so listeners do not hear of them.
void AnalyticsClient::Accept(const AnalyticsEvent& event) {
    Write(event.ToJson());
    // A listener must not add or remove listeners while it is being called, since this loop walks
    // the list itself.
    for (const auto& [id, listener] : listeners_) listener(event);
}

// The envelope's text is made once per session; each event adds its time and its own fields.
void AnalyticsClient::Write(const nlohmann::ordered_json& fields) {
    // Texts from callers may not be UTF-8; replace bad bytes rather than lose the event.
    const std::string own = fields.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    payload_.assign(envelopeText_).append(",\"client_ts\":").append(std::to_string(UnixSeconds()));
    // Joins the fields to the open envelope: {"category":"user"} loses its first brace and its
    // last one closes the whole text. Empty fields dump as {}, two characters, and only the
    // closing brace is added.
    if (own.size() > 2)
        payload_.append(",").append(own, 1, std::string::npos);
    else
        payload_.append("}");
    // Outside a session the event is queued as pending, and StartSession later supplies its
    // session fields.
    queue_.Append(payload_, InSession());
}

void AnalyticsClient::RebuildEnvelope() {
    nlohmann::ordered_json envelope = {{"v", 2}, {"user_id", userId_}};
    // Left out rather than sent empty when there is no session.
    if (InSession()) {
        envelope["session_id"] = sessionId_;
        envelope["session_num"] = sessionNum_;
    }
    envelope["build"] = build_;
    envelope["platform"] = Device::PlatformName();
    envelope["os_version"] = Device::OsVersion();
    envelope["device"] = Device::DeviceModel();
    envelope["manufacturer"] = Device::Manufacturer();
    envelope["sdk_version"] = SdkVersion();
    envelopeText_ = envelope.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    envelopeText_.pop_back();  // the closing brace: event fields follow
}

}  // namespace engine::analytics
