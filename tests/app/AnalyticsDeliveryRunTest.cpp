// The real game, headless, with its keys and a collector of our own: over two launches on one data
// folder every event of each session arrives, signed, exactly once, and the queue ends empty.
#include <gtest/gtest.h>

#include <fstream>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "platform/analyticsclient/EventStore.h"
#include "tests/platform/analyticsclient/AnalyticsTestSupport.h"
#include "tests/support/LoopbackCollector.h"

namespace app {
namespace {

using engine::analytics::testing::ScopedEnv;

// The fields an event's own JSON line has (the --events file), taken from a delivered envelope.
nlohmann::json OwnFields(const nlohmann::json& delivered) {
    nlohmann::json own = nlohmann::json::object();
    for (const char* key : {"category", "event_id", "value", "action", "ad_type", "network", "placement"})
        if (delivered.contains(key)) own[key] = delivered[key];
    return own;
}

TEST(AnalyticsDeliveryRunTest, TwoLaunchesOfTheMenusDeliverEveryEventSignedExactlyOnce) {
    engine::analytics::testing::TempDir dir;
    hh::testing::LoopbackCollector collector("run-secret-\xc3\xa5\xc3\xa4");
    ScopedEnv gameKey("HH_GA_GAME_KEY", "run-game-key");
    ScopedEnv secretKey("HH_GA_SECRET_KEY", "run-secret-\xc3\xa5\xc3\xa4");
    ScopedEnv url("HH_GA_COLLECTOR_URL", collector.Url().c_str());
    const auto script = dir.Write("menus.scn", "wait 2.6\nad close\nwait 1\n");

    std::vector<std::vector<nlohmann::json>> sent;  // each launch's events as the game reported them
    for (int launch = 0; launch < 2; ++launch) {
        CommandLine options;
        options.headless = true;
        options.script = script.string();
        options.dataDir = (dir / "data").string();
        options.eventsFile = (dir / ("events" + std::to_string(launch) + ".jsonl")).string();
        ASSERT_EQ(RunHeadless(options), 0) << "launch " << launch;
        std::ifstream lines(options.eventsFile);
        sent.emplace_back();
        for (std::string line; std::getline(lines, line);) sent.back().push_back(nlohmann::json::parse(line));
        ASSERT_FALSE(sent.back().empty());
    }

    for (const auto& request : collector.Requests()) EXPECT_TRUE(request.signed_ && request.gzip) << request.path;
    std::vector<std::string> sessions;
    std::vector<std::vector<nlohmann::json>> received;
    for (const auto& event : collector.Delivered()) {
        const std::string session = event.value("session_id", "");
        if (sessions.empty() || sessions.back() != session) {
            sessions.push_back(session);
            received.emplace_back();
        }
        received.back().push_back(OwnFields(event));
    }
    ASSERT_EQ(received.size(), 2u);
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        auto& events = received[static_cast<std::size_t>(launch)];
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events.front()["category"], "user");
        EXPECT_EQ(events.back()["category"], "session_end");
        EXPECT_EQ(std::vector<nlohmann::json>(events.begin() + 1, events.end() - 1),
                  sent[static_cast<std::size_t>(launch)]);
    }
    EXPECT_EQ(engine::analytics::EventStore(dir / "data" / "analytics.db", 100).Count(), 0u);
}

}  // namespace
}  // namespace app
