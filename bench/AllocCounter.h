#pragma once
// Heap allocations made by this process since start; counted by the replaced operator new in bench/main.cpp.
#include <atomic>

extern std::atomic<long> g_hh_allocations;
