// Benchmarks for the figures the game must hold to; each benchmark keeps its name over time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "AllocCounter.h"
#include "FreshLoad.h"

std::atomic<long> g_hh_allocations{0};
thread_local long g_hh_thread_allocations = 0;

void* operator new(std::size_t size) {
    // Relaxed order is enough, since this is a plain tally that orders no other memory.
    g_hh_allocations.fetch_add(1, std::memory_order_relaxed);
    ++g_hh_thread_allocations;
    // malloc(0) may return null, which would look like a failed allocation, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    // Must come before the benchmark library sees the arguments: the child's words are not its
    // flags, and the check for unrecognized arguments would end the process with 1.
    if (argc > 1 && argv[1] == bench::kFreshLoadChild) return bench::RunFreshLoad(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
