// What the delivery worker does with a full batch before it goes out: 500 queued events (as the real
// client queues them) into one JSON array with their clocks corrected, gzip-compressed and signed.
// Goal: at most 2 ms on the worker.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchFolder.h"
#include "platform/analyticsclient/AnalyticsClient.h"
#include "platform/analyticsclient/EventBatch.h"

namespace {

void DeliveryBatch(benchmark::State& state) {
    const BenchFolder folder("hh-bench-delivery");
    std::vector<std::string> payloads;
    {
        engine::analytics::AnalyticsClient client(folder.path() / "analytics.db");
        client.Initialize("bench-game-key", "bench-secret-key");
        for (int i = 0; i < 250; ++i) {
            client.SendDesignEvent("GamePlay:LevelPaused:Level_" + std::to_string(i % 20));
            client.SendAdEvent(engine::analytics::AdAction::Show, engine::analytics::AdType::Banner, "Admob",
                               "SmallBanner");
        }
        for (const auto& row : client.Queue().Rows()) payloads.push_back(row.payload);
        payloads.resize(500);
    }
    engine::analytics::EventBatch batch;
    engine::analytics::GzipCompressor compressor;
    const engine::analytics::RequestSigner signer("bench-secret-key");
    for (auto _ : state) {
        batch.Clear();
        for (std::size_t i = 0; i < payloads.size(); ++i) batch.Add(static_cast<std::int64_t>(i), payloads[i], 3);
        benchmark::DoNotOptimize(batch.Seal(compressor, signer));
    }
    state.counters["json_bytes"] = static_cast<double>(batch.Bytes());
    state.counters["gzip_bytes"] = static_cast<double>(batch.Body().size());
}

}  // namespace

BENCHMARK(DeliveryBatch)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
