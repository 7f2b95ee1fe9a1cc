// The queue's journal: rows a killed process had only journalled come back once, in order.
#include "platform/analyticsclient/EventStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/platform/analyticsclient/AnalyticsTestSupport.h"
#include "tests/support/KilledChild.h"

namespace engine::analytics::testing {
namespace {

TEST(EventStoreTest, JournalledRowsComeBackOnceAfterAKill) {
    TempDir dir;
    const auto db = dir / "queue.db";
    constexpr int kRows = static_cast<int>(EventStore::kBatch) + 6;  // one batch in SQLite, six only journalled
    ASSERT_TRUE(hh::testing::KillChildWhenReady([&](const auto& appended) {
        EventStore store(db, 1000);
        for (int i = 0; i < kRows; ++i) store.Append("{\"n\":" + std::to_string(i) + "}", true);
        appended();
        for (;;) pause();
    }));

    for (int reopen = 0; reopen < 2; ++reopen) {
        EventStore store(db, 1000);
        const auto rows = store.Rows();
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRows)) << "reopen " << reopen;
        for (int i = 0; i < kRows; ++i) EXPECT_EQ(rows[i].payload, "{\"n\":" + std::to_string(i) + "}");
    }
}

TEST(EventStoreTest, AHalfWrittenLastRecordIsIgnored) {
    TempDir dir;
    const auto db = dir / "queue.db";
    { EventStore store(db, 1000); }
    dir.Write("queue.db.journal", "1 1 {\"n\":1}\n2 1 {\"n\":2");
    EventStore store(db, 1000);
    const auto rows = store.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].payload, "{\"n\":1}");
}

}  // namespace
}  // namespace engine::analytics::testing
