// One design event through the real client: validation, envelope, and the SQLite insert that makes
// it survive a kill, on the frame thread. Goal: at most 50 µs median per call.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/analyticsclient/AnalyticsClient.h"

namespace {

void SendDesignEvent(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hh-bench-analytics-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    {
        engine::analytics::AnalyticsClient client(dir / "analytics.db");
        client.Initialize("bench-game-key", "bench-secret-key");
        for (auto _ : state) client.SendDesignEvent("GamePlay:LevelPaused:Level_3");
        state.counters["queued"] = static_cast<double>(client.Queue().Count());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(SendDesignEvent)->Repetitions(5)->ReportAggregatesOnly(true);
