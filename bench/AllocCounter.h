#pragma once
// Heap allocations made by this process since start; counted by the replaced operator new in bench/main.cpp.
#include <atomic>

extern std::atomic<long> g_hh_allocations;
// The same, made by the calling thread only (a frame's own, without a worker thread's).
extern thread_local long g_hh_thread_allocations;
