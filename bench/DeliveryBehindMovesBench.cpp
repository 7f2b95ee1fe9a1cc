// A batch's round trip while the frame thread moves rows into SQLite every frame, as at a launch's
// start: from asking delivery to send 100 ready events to their rows being gone after the collector's
// 200. Most of it was the delete waiting for its turn at SQLite's write lock (some 45 ms at a boot);
// a kill in that window sends the batch again at the next launch. Goal: under 10 ms on this machine.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "BenchFolder.h"
#include "platform/analyticsclient/DeliveryWorker.h"
#include "platform/analyticsclient/EventStore.h"
#include "tests/support/LoopbackCollector.h"

namespace {

using namespace std::chrono_literals;

void DeliveryBehindFrameMoves(benchmark::State& state) {
    const BenchFolder folder("hh-bench-delivery-moves");
    hh::testing::LoopbackCollector collector("bench-secret-key");
    engine::analytics::EventStore store(folder.path() / "analytics.db", 1000000);
    std::atomic<bool> stop{false};
    std::atomic<int> batchesAsked{0}, batchesQueued{0};
    // The frame thread: a row waiting for its session every frame (moved, never sent), and when asked
    // a batch of ready ones.
    std::thread frames([&] {
        while (!stop) {
            if (batchesQueued < batchesAsked) {
                for (int i = 0; i < 100; ++i) store.Append(R"({"category":"design","event_id":"Bench:Ready"})", true);
                store.Flush();
                ++batchesQueued;
            }
            store.Append(R"({"category":"design","event_id":"Bench:Waiting"})", false);
            store.TryFlush();
            // back to back, as the headless build plays and a phone starts up
        }
    });
    engine::analytics::DeliveryOptions options;
    options.batchPeriod = 1h;  // only the drains below send
    engine::analytics::DeliveryWorker worker(store, {collector.Url(), "bench-game-key", "bench-secret-key"},
                                             R"({"platform":"bench"})", options);
    for (auto _ : state) {
        state.PauseTiming();
        const int asked = ++batchesAsked;
        while (batchesQueued < asked) std::this_thread::yield();
        state.ResumeTiming();
        worker.Drain(5s);
    }
    stop = true;
    frames.join();
    state.counters["batches"] = static_cast<double>(collector.Batches().size());
}

}  // namespace

BENCHMARK(DeliveryBehindFrameMoves)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
