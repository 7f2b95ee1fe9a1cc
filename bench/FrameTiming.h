#pragma once
// Times one frame per benchmark iteration and reports the heap allocations a frame makes on the
// frame thread (threads of the libraries, such as analytics delivery, are not the frame's).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"

template <class StepFrame>
void TimeFrames(benchmark::State& state, StepFrame step) {
    const long before = g_hh_thread_allocations;
    long frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_hh_thread_allocations - before) / static_cast<double>(frames));
}
