// Delivery of the queue to a collector of our own on loopback: what arrives, signed and once; how
// each answer is handled; kills, offline periods and keys that come late.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "platform/analyticsclient/AnalyticsClient.h"
#include "platform/analyticsclient/CollectorAddress.h"
#include "platform/analyticsclient/RetryDelay.h"
#include "platform/core/Debug.h"
#include "platform/device/Device.h"
#include "tests/platform/analyticsclient/AnalyticsTestSupport.h"
#include "tests/support/KilledChild.h"
#include "tests/support/LoopbackCollector.h"

namespace engine::analytics::testing {
namespace {

using hh::testing::LoopbackCollector;
using namespace std::chrono_literals;

// Non-ASCII on purpose: the signature is over bytes, not characters.
const std::string kSecret = "s3cr\xc3\xa9t-k\xc3\xaby-0123456789abcdef";

// Names an event by its id, or by its category when it has no id, so ads, user and session_end
// events are listed by category. An event with neither gives an empty string.
std::string Label(const nlohmann::json& event) {
    return event.value("event_id", event.value("category", std::string()));
}

// Members are built in the order they are declared: the collector has to exist before its address
// goes into the environment, and the address has to be there before a test creates a client.
// Destruction runs backwards, so the variable is restored before the collector goes away.
class DeliveryTest : public ::testing::Test {
protected:
    // Opens the queue in the test's folder with periods short enough for a test. The options are
    // set before initialising, so they hold from the first request. Passing false leaves the
    // client without keys, as in a launch that never gets them.
    std::unique_ptr<AnalyticsClient> Client(bool initialise = true) {
        auto client = std::make_unique<AnalyticsClient>(dir / "analytics.db");
        DeliveryOptions options;
        options.batchPeriod = 50ms;
        options.firstRetry = 120ms;
        options.longestRetry = 480ms;
        options.requestTimeout = 5s;
        client->SetDeliveryOptions(options);
        if (initialise) client->Initialize("game-key", kSecret);
        return client;
    }

    // Keeps the order in which the collector accepted the events, so tests can compare order as
    // well as content.
    std::vector<std::string> DeliveredLabels() const {
        std::vector<std::string> labels;
        for (const auto& event : collector.Delivered()) labels.push_back(Label(event));
        return labels;
    }

    TempDir dir;
    LoopbackCollector collector{kSecret};
    ScopedEnv url{"HH_GA_COLLECTOR_URL", collector.Url().c_str()};
    MemoryLogSink log;
};

TEST_F(DeliveryTest, EveryEventArrivesOnceSignedAndCompressedAndTheSecretNowhere) {
    {
        auto client = Client();
        client->SendDesignEvent("MainMenu:Started");
        // The network name is split into two literals because a hex escape takes every hex digit
        // that follows, and the letter b would become part of it.
        client->SendAdEvent(AdAction::Show, AdType::Banner,
                            "Adm\xc3\xb8"
                            "b",
                            "B\xc3\xa4nn\xc3\xa9r");
        client->EndSession();
        // EndSession delivers what is queued before it returns, so the queue is already empty
        // here.
        EXPECT_EQ(client->Queue().Count(), 0u);
    }
    EXPECT_EQ(DeliveredLabels(), (std::vector<std::string>{"user", "MainMenu:Started", "ads", "session_end"}));
    const auto requests = collector.Requests();
    // At least the init request and one batch; how many batches follow depends on when the sending
    // period falls.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/v2/game-key/init");
    EXPECT_EQ(requests[0].json["platform"], std::string(Device::PlatformName()));
    EXPECT_TRUE(requests[0].json.contains("sdk_version"));
    for (const auto& request : requests) {
        SCOPED_TRACE(request.path);
        EXPECT_TRUE(request.gzip);
        EXPECT_TRUE(request.signed_);
        EXPECT_EQ(request.userAgent,
                  "hushed-halls/" + std::string(Device::AppVersion()) + " (" + Device::OsVersion() + ")");
        EXPECT_EQ(request.path.find(kSecret), std::string::npos);
        // Searches for the plain ASCII start of the secret, which would also show up if the rest
        // were cut off or escaped.
        EXPECT_EQ(request.json.dump().find("s3cr"), std::string::npos);
    }
    // Index 2 is the ad event; its placement must come through compression and signing with its
    // UTF-8 bytes unchanged.
    EXPECT_EQ(collector.Delivered()[2]["placement"], "B\xc3\xa4nn\xc3\xa9r");
    // A strict collector wants the shared fields on every event, not only on the init request.
    for (const auto& event : collector.Delivered()) {
        SCOPED_TRACE(event.dump());
        for (const char* field : {"v", "user_id", "client_ts", "sdk_version", "os_version", "manufacturer", "device",
                                  "platform", "session_id", "session_num", "category"})
            EXPECT_TRUE(event.contains(field)) << field;
        EXPECT_EQ(event["sdk_version"], requests[0].json["sdk_version"]);
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("s3cr"), std::string::npos) << line.text;
}

// Plain http goes to loopback only; a proxy from the environment would carry it elsewhere, readable.
TEST_F(DeliveryTest, PlainHttpNeverGoesThroughAProxy) {
    // A second collector plays the proxy, so a request sent through it would be recorded there.
    LoopbackCollector proxy{kSecret};
    // Variables that libcurl reads by itself for plain http. It takes http_proxy in lower case
    // only, so the upper-case form is not in the list.
    for (const char* variable : {"http_proxy", "ALL_PROXY", "all_proxy"}) {
        ScopedEnv through(variable, proxy.Url().c_str());
        {
            auto client = Client();
            client->SendDesignEvent("MainMenu:Started");
            client->EndSession();
        }
        EXPECT_TRUE(proxy.Requests().empty()) << variable;
    }
    // The three rounds share one queue file and one collector, so three events from each round add
    // up to nine, in order.
    EXPECT_EQ(DeliveredLabels(),
              (std::vector<std::string>{"user", "MainMenu:Started", "session_end", "user", "MainMenu:Started",
                                        "session_end", "user", "MainMenu:Started", "session_end"}));
}

TEST_F(DeliveryTest, A413HalvesTheBatchAndEveryEventArrivesOnce) {
    // Two answers are lined up for the first two batches; later ones get the collector's normal
    // answer.
    collector.Then(LoopbackCollector::Status(413));
    collector.Then(LoopbackCollector::Status(413));
    auto client = Client();
    for (int i = 0; i < 20; ++i) client->SendDesignEvent("E:" + std::to_string(i));
    client->EndSession();
    const auto batches = collector.Batches();
    ASSERT_GE(batches.size(), 3u);
    EXPECT_EQ(batches[0].json.size(), 22u);  // user, 20 events, session_end
    // Each 413 halves the number of events and rounds down: 22, then 11, then 5.
    EXPECT_EQ(batches[1].json.size(), 11u);
    EXPECT_EQ(batches[2].json.size(), 5u);
    const auto labels = DeliveredLabels();
    EXPECT_EQ(labels.size(), 22u);
    // A set removes repeats, so 22 labels in both the list and the set mean that none came twice.
    EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), 22u);
    EXPECT_EQ(client->Queue().Count(), 0u);
}

// Past the size limit a batch ends early (but never empty): every event still arrives once, in order.
TEST_F(DeliveryTest, ABatchEndsAtItsSizeLimit) {
    // Built here and not by the helper, because the size limit has to be set before initialising.
    auto client = std::make_unique<AnalyticsClient>(dir / "analytics.db");
    DeliveryOptions options;
    options.batchPeriod = 20ms;
    options.maxBytes = 700;  // two or three envelopes
    client->SetDeliveryOptions(options);
    client->Initialize("game-key", kSecret);
    std::vector<std::string> expected = {"user"};
    for (int i = 0; i < 9; ++i) {
        // Each id is seven characters longer than the last, from one x to 8 * 7 + 1 = 57, so the
        // envelopes differ in size while the part stays within the 64 characters allowed.
        expected.push_back("E:" + std::to_string(i) + ":" + std::string(static_cast<std::size_t>(i) * 7 + 1, 'x'));
        client->SendDesignEvent(expected.back());
    }
    expected.push_back("session_end");
    client->EndSession();
    EXPECT_EQ(DeliveredLabels(), expected);
    for (const auto& batch : collector.Batches()) {
        EXPECT_FALSE(batch.json.empty());
        // A batch of one event may exceed the limit; otherwise an event larger than the limit
        // could never be sent.
        if (batch.json.size() > 1) {
            EXPECT_LE(batch.json.dump().size(), 701u);  // the limit counts all but the closing bracket
        }
    }
    // There are 11 events, and at three to a batch they need at least four batches.
    EXPECT_GT(collector.Batches().size(), 3u);
}

// A dropped connection that libcurl had reused is tried again by libcurl at once on a fresh one;
// a 500 waits for the back-off.
TEST_F(DeliveryTest, AFailedTryIsRepeatedAndDeliversOnce) {
    // Each failure gets its own folder, collector and address, so the counts of one do not reach
    // into the other.
    for (auto failure : {LoopbackCollector::Status(500), LoopbackCollector::Drop()}) {
        const bool dropped = failure.kind == LoopbackCollector::Kind::Drop;
        SCOPED_TRACE(dropped ? "drop" : "500");
        TempDir folder;
        LoopbackCollector local{kSecret};
        ScopedEnv localUrl{"HH_GA_COLLECTOR_URL", local.Url().c_str()};
        local.Then(failure);
        AnalyticsClient client(folder / "analytics.db");
        DeliveryOptions options;
        options.batchPeriod = 20ms;
        options.firstRetry = 200ms;
        client.SetDeliveryOptions(options);
        client.Initialize("game-key", kSecret);
        client.Flush();  // the end of the frame
        // The row leaves the queue only after a try has been accepted, so an empty queue marks the
        // end of the repeat.
        ASSERT_TRUE(local.WaitFor([&] { return client.Queue().Count() == 0; }));
        const auto batches = local.Batches();
        ASSERT_EQ(batches.size(), 2u);
        // The repeat must carry exactly the events of the failed try.
        EXPECT_EQ(batches[0].json, batches[1].json);
        if (!dropped) {
            EXPECT_GE(batches[1].at - batches[0].at, 150ms);  // three quarters of the first step
        }
        // Only the user event exists so far, as the session is still open; the failed try does not
        // count as delivered.
        EXPECT_EQ(local.Delivered().size(), 1u);
    }
}

TEST_F(DeliveryTest, RetryDelaysDoubleUpToTheLongestWithJitterBelowEachStep) {
    RetryDelay delay(8s, 300s, 1);
    // Doubling from 8 gives 256 at the sixth step. The next would be 512 and is cut to 300, where
    // it stays.
    for (long step : {8, 16, 32, 64, 128, 256, 300, 300}) {
        const auto wait = delay.Next();
        EXPECT_LE(wait, std::chrono::seconds(step));
        // Jitter only shortens a wait, by at most a quarter: the step of 8 gives 6 to 8 seconds,
        // and the step of 300 gives 225 to 300.
        EXPECT_GE(wait, std::chrono::seconds(step) * 3 / 4);
    }
    // After a success the delays have to start again from the first step.
    delay.Reset();
    EXPECT_LE(delay.Next(), 8s);
}

TEST_F(DeliveryTest, A401StopsSendingForTheSessionAndKeepsTheQueue) {
    collector.Always(LoopbackCollector::Status(401));
    auto client = Client();
    client->SendDesignEvent("MainMenu:Started");
    client->Flush();
    // Waits until the refused batch has arrived, so the next event is certain to come after the
    // refusal.
    ASSERT_TRUE(collector.WaitFor([&] { return collector.Batches().size() == 1; }));
    client->SendDesignEvent("MainMenu:Clicked:PlayBtn");
    client->EndSession();
    std::this_thread::sleep_for(200ms);  // four periods
    EXPECT_EQ(collector.Batches().size(), 1u);
    // The user event, two design events and session_end all stay queued, including those in the
    // refused batch, so a later launch can send them.
    EXPECT_EQ(client->Queue().Count(), 4u);
    EXPECT_EQ(LinesContaining(log, "refused the game's keys"), 1);
}

TEST_F(DeliveryTest, A400DropsTheBatchWithOneWarningNamingTheCount) {
    collector.Then(LoopbackCollector::Status(400));
    auto client = Client();
    // Sends the user event alone, which is why the warning below counts one event.
    client->Flush();
    // The next event must not be sent before this, or it could join the refused batch and be
    // dropped with it.
    ASSERT_TRUE(collector.WaitFor([&] { return collector.Batches().size() == 1; }));
    client->SendDesignEvent("MainMenu:Started");
    client->EndSession();
    // The user event is gone for good, while later events still go out: a 400 costs its own batch
    // and does not stop the session.
    EXPECT_EQ(DeliveredLabels(), (std::vector<std::string>{"MainMenu:Started", "session_end"}));
    EXPECT_EQ(LinesContaining(log, "refused 1 events (status 400)"), 1);
    EXPECT_EQ(client->Queue().Count(), 0u);
}

// Each event is corrected by the clock offset of the launch that recorded it, whichever launch sends
// it: here the device's clock moved by 1500 s between two launches. A launch that never reached the
// collector leaves its events as its clock wrote them.
TEST_F(DeliveryTest, InitCanTurnSendingOffAndEachEventKeepsItsOwnLaunchsClock) {
    // Seconds since the Unix epoch, the unit of client_ts.
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    {
        // Hides the fixture's address, so this launch has no collector and learns no clock offset.
        ScopedEnv nowhere{"HH_GA_COLLECTOR_URL", nullptr};
        auto client = Client();
        client->SendDesignEvent("Offline:Launch");
        client->EndSession();
    }
    {
        // Both are set before the client is created, because init is its first request and this
        // launch must see these answers.
        collector.SetInitAnswer(200, {{"enabled", false}});
        collector.SetClockOffset(-500);
        auto client = Client();
        client->SendDesignEvent("First:Launch");
        client->EndSession();
        EXPECT_EQ(collector.Batches().size(), 0u);
        // Three events from each of the two launches, with none sent.
        EXPECT_EQ(client->Queue().Count(), 6u);
    }
    collector.SetInitAnswer(200, {{"enabled", true}});
    collector.SetClockOffset(1000);
    const auto before = now();
    auto client = Client();
    client->SendDesignEvent("Second:Launch");
    client->EndSession();
    const auto delivered = collector.Delivered();
    ASSERT_EQ(delivered.size(), 9u);
    for (std::size_t i = 0; i < delivered.size(); ++i) {
        // Indexes 0 to 2 come from the launch without a collector and are not shifted, 3 to 5 from
        // the launch at -500, and 6 to 8 from the one at 1000. If before is 1,700,000,000, events
        // 3 to 5 should read about 1,699,999,500.
        const std::int64_t expected = before + (i < 3 ? 0 : i < 6 ? -500 : 1000);
        const auto ts = delivered[i]["client_ts"].get<std::int64_t>();
        // Two seconds either way allow for rounding to whole seconds and for the time the launches
        // take.
        EXPECT_GE(ts, expected - 2) << delivered[i].dump();
        EXPECT_LE(ts, expected + 2) << delivered[i].dump();
    }
}

TEST_F(DeliveryTest, EventsQueuedBeforeTheKeysExistAreSentOnceTheyDo) {
    {
        // Leaves its event in the queue without a session and closes before the next client opens
        // the file.
        auto keyless = Client(false);
        keyless->SendDesignEvent("SplashScreen:Started");
    }
    auto client = Client();
    client->SendDesignEvent("MainMenu:Started");
    client->EndSession();
    // The event queued without keys is sent first, ahead of the user event of the session it
    // joined.
    EXPECT_EQ(DeliveredLabels(),
              (std::vector<std::string>{"SplashScreen:Started", "user", "MainMenu:Started", "session_end"}));
}

TEST_F(DeliveryTest, OfflineNothingIsTriedAndBackOnlineItGoesWithinAPeriod) {
    Device::SetReachability(NetworkReachability::NotReachable);
    auto client = Client();
    client->SendDesignEvent("MainMenu:Started");
    // Even an explicit flush must not try the network while the device is offline.
    client->Flush();
    std::this_thread::sleep_for(200ms);
    // No request at all, so init has to wait for the network as well.
    EXPECT_TRUE(collector.Requests().empty());
    Device::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Nothing calls Flush again; the client has to notice the change by itself and send the user
    // event and the design event.
    EXPECT_TRUE(collector.WaitFor([&] { return collector.Delivered().size() == 2; }, 1s));
}

// The kill lands while the collector holds the batch unanswered: the next launch sends that batch again
// and nothing is lost.
TEST_F(DeliveryTest, AKillMidRequestLosesNothingAndRepeatsAtMostThatBatch) {
    // Lined up before the child starts, so the child's first batch is the one that gets no answer.
    collector.Then(LoopbackCollector::Hang());
    collector.Suspend();  // the child is forked from a process with no other thread
    // The first function runs in the child. The last runs in the parent between the child's signal
    // and the kill, so the batch is known to have arrived before the child dies.
    ASSERT_TRUE(hh::testing::KillChildWhenReady(
        [&](const auto& sent) {
            auto client = Client();
            for (int i = 0; i < 5; ++i) client->SendDesignEvent("E:" + std::to_string(i));
            client->Flush();
            sent();
            for (;;) pause();
        },
        0us,
        [&] {
            // The collector was stopped for the fork and must run again here, or the child's
            // request would not be received.
            collector.Resume();
            ASSERT_TRUE(collector.WaitFor([&] { return collector.Batches().size() == 1; }));
        }));
    const auto hung = collector.Batches()[0].json;
    // The next launch on the same folder finds the child's rows and sends them along with its own.
    auto client = Client();
    client->EndSession();
    const auto labels = DeliveredLabels();
    std::multiset<std::string> counted(labels.begin(), labels.end());
    // The unanswered batch does not count as delivered, so each event appears once although the
    // collector saw it twice.
    for (const char* label : {"E:0", "E:1", "E:2", "E:3", "E:4"}) EXPECT_EQ(counted.count(label), 1u) << label;
    EXPECT_EQ(counted.count("user"), 2u);  // one per launch
    // At most the user event and the five design events; fewer if the batch left before all were
    // queued.
    EXPECT_LE(hung.size(), 6u);
    EXPECT_EQ(client->Queue().Count(), 0u);
}

TEST_F(DeliveryTest, EndingASessionWaitsBoundedForAHangingCollectorAndKeepsTheRows) {
    collector.Always(LoopbackCollector::Hang());
    auto client = Client();
    client->SendDesignEvent("MainMenu:Started");
    // If this waited for an answer without a limit the test would not finish, because the
    // collector never replies.
    client->EndSession();
    // The user event, the design event and session_end; rows without an answer are kept for a
    // later launch.
    EXPECT_EQ(client->Queue().Count(), 3u);
}

TEST(CollectorAddressTest, HttpsOnlyExceptPlainHttpToLoopback) {
    struct Case {
        const char* url;
        const char* accepted;  // the address kept, or nullptr when refused
    };
    // An accepted address comes back without its trailing slash. Plain http passes for loopback
    // written as a number, including the rest of the 127 block and the IPv6 form, but localhost is
    // a name that has to be resolved and is refused. A query or a user name is refused even with
    // https.
    const std::vector<Case> cases = {
        {"https://collector.example.com", "https://collector.example.com"},
        {"https://collector.example.com/base/", "https://collector.example.com/base"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.200.3.4", "http://127.200.3.4"},
        {"http://[::1]:9000/", "http://[::1]:9000"},
        {"http://localhost:8080", nullptr},
        {"http://10.0.0.1", nullptr},
        {"http://collector.example.com", nullptr},
        {"ftp://127.0.0.1", nullptr},
        {"file:///etc/passwd", nullptr},
        {"https://collector.example.com/?key=1", nullptr},
        {"https://user@collector.example.com", nullptr},
        {"not an address", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string why;
        const auto checked = CollectorAddress::Check(c.url, why);
        if (c.accepted) {
            EXPECT_EQ(checked, std::optional<std::string>(c.accepted));
        } else {
            EXPECT_FALSE(checked);
            // A refusal must also give a reason, so the caller has something to report.
            EXPECT_FALSE(why.empty());
        }
    }
}

// The settings record names the collector; the HH_GA_COLLECTOR_URL setting, when it has a value, wins.
TEST_F(DeliveryTest, TheSettingOverridesTheSettingsRecordsAddress) {
    ScopedEnv gameKey("HH_TEST_DELIVERY_GAME_KEY", "game-key");
    ScopedEnv secretKey("HH_TEST_DELIVERY_SECRET_KEY", kSecret.c_str());
    struct Case {
        const char* recordUrl;
        std::optional<std::string> setting;
    };
    const std::vector<Case> cases = {
        {nullptr, std::nullopt},                            // the record's own address
        {"http://collector.example.com", collector.Url()},  // a refused record address, overridden
    };
    for (const Case& c : cases) {
        TempDir folder;
        // A null address stands for the collector's own, which is known only at run time.
        const std::string recordUrl = c.recordUrl ? c.recordUrl : collector.Url();
        const auto record = folder.Write("Settings.json", R"({"collectorUrl": ")" + recordUrl + R"(", "platforms": [
            {"platform": "Android", "gameKeySetting": "HH_TEST_DELIVERY_GAME_KEY",
             "secretKeySetting": "HH_TEST_DELIVERY_SECRET_KEY"}]})");
        // Covers the fixture's variable for this round. Without a value the variable is unset, so
        // the record's address has to be used.
        ScopedEnv setting("HH_GA_COLLECTOR_URL", c.setting ? c.setting->c_str() : nullptr);
        const std::size_t before = collector.Delivered().size();
        {
            AnalyticsClient client(folder / "analytics.db");
            client.LoadSettings(record);
            client.Initialize();
            client.EndSession();
        }
        // Each round adds the user event and session_end. The collector is shared between rounds,
        // so the count is taken relative to the start.
        EXPECT_EQ(collector.Delivered().size(), before + 2) << recordUrl;
    }
}

TEST_F(DeliveryTest, ARefusedAddressIsOneErrorAndTheQueueIsKept) {
    // Replaces the fixture's address until the test ends; being declared later, it is also
    // restored first.
    ScopedEnv refused("HH_GA_COLLECTOR_URL", "http://collector.example.com");
    auto client = Client();
    client->EndSession();
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error;
    // Initialising and ending the session both need the address, yet the refusal is reported once.
    EXPECT_EQ(errors, 1);
    // The log must not quote the refused address.
    EXPECT_EQ(LinesContaining(log, "collector.example.com"), 0);
    // The user event and session_end stay queued for a launch with an address that is accepted.
    EXPECT_EQ(client->Queue().Count(), 2u);
}

}  // namespace
}  // namespace engine::analytics::testing
