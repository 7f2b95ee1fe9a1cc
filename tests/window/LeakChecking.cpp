// Mesa's GL libraries, loaded at run time, keep allocations until exit that the leak checker would
// report as ours. Only this test program draws through them, so only it turns leak checking off.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
