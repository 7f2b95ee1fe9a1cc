// The queue's journal: rows a killed process had only journalled come back once, in order.
#include "platform/analyticsclient/EventStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/analyticsclient/AnalyticsTestSupport.h"

namespace engine::analytics::testing {
namespace {

TEST(EventStoreTest, JournalledRowsComeBackOnceAfterAKill) {
    TempDir dir;
    const auto db = dir / "queue.db";
    constexpr int kRows = static_cast<int>(EventStore::kBatch) + 6;  // one batch in SQLite, six only journalled
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        EventStore store(db, 1000);
        for (int i = 0; i < kRows; ++i) store.Append("{\"n\":" + std::to_string(i) + "}", true);
        const char done = 1;
        (void)!write(ready[1], &done, 1);
        pause();
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);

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
