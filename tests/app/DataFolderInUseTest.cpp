// Two copies of the game on one data folder: the second says the folder is in use and exits 2, and
// the folder is free again once the first has gone, however it went.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Debug.h"
#include "tests/platform/analyticsclient/AnalyticsTestSupport.h"
#include "tests/support/KilledChild.h"

namespace app {
namespace {

TEST(DataFolderInUseTest, ASecondCopyOnTheSameFolderExitsTwoAndTheFolderFreesWhenTheFirstDies) {
    engine::analytics::testing::TempDir dir;
    CommandLine options;
    options.headless = true;
    options.dataDir = (dir / "data").string();
    ASSERT_TRUE(hh::testing::KillChildWhenReady(
        [&](const auto& booted) {
            GameSession first(options);
            if (!first.Boot()) _exit(5);
            booted();
            for (;;) pause();
        },
        std::chrono::microseconds(0),
        [&] {
            engine::MemoryLogSink log;
            GameSession second(options);
            const engine::Result<> booted = second.Boot();
            EXPECT_FALSE(booted);
            EXPECT_NE(booted.error().find("is in use by another copy of the game"), std::string::npos)
                << booted.error();
            EXPECT_EQ(RunHeadless(options), 2);
        }));
    GameSession again(options);
    const engine::Result<> booted = again.Boot();
    EXPECT_TRUE(booted) << booted.error();
}

}  // namespace
}  // namespace app
