// One design event through the real client on the frame thread: validation, envelope and the
// journal copy that makes it survive a kill. Goal: at most 50 µs median per call. The move of a
// frame's events into SQLite happens once at the end of the frame: measured on its own below.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchFolder.h"
#include "platform/analyticsclient/AnalyticsClient.h"

namespace {

// A busy frame's worth of events before the end of the frame moves them into SQLite.
constexpr long kEventsPerFrame = 16;

void SendDesignEvent(benchmark::State& state) {
    const BenchFolder folder("hh-bench-analytics");
    const std::filesystem::path& dir = folder.path();
    {
        engine::analytics::AnalyticsClient client(dir / "analytics.db");
        client.Initialize("bench-game-key", "bench-secret-key");
        long sent = 0;
        for (auto _ : state) {
            client.SendDesignEvent("GamePlay:LevelPaused:Level_3");
            if (++sent % kEventsPerFrame == 0) {
                state.PauseTiming();
                client.Flush();  // the end of the frame
                state.ResumeTiming();
            }
        }
        state.counters["queued"] = static_cast<double>(client.Queue().Count());
    }
}

}  // namespace

BENCHMARK(SendDesignEvent)->Repetitions(5)->ReportAggregatesOnly(true);

// The end of a frame in which kEventsPerFrame events were sent: one SQLite transaction.
void AnalyticsFrameFlush(benchmark::State& state) {
    const BenchFolder folder("hh-bench-analytics");
    const std::filesystem::path& dir = folder.path();
    {
        engine::analytics::AnalyticsClient client(dir / "analytics.db");
        client.Initialize("bench-game-key", "bench-secret-key");
        for (auto _ : state) {
            state.PauseTiming();
            for (long i = 0; i < kEventsPerFrame; ++i) client.SendDesignEvent("GamePlay:LevelPaused:Level_3");
            state.ResumeTiming();
            client.Flush();
        }
    }
}

BENCHMARK(AnalyticsFrameFlush)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
