// `hushed-halls --headless` with a one-frame script, start to exit, as a separate process:
// goals at most 5 ms and a peak resident size of at most 12 MB (docs/performance.md).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "ChildArgv.h"

// Passed to posix_spawn below so that the child inherits this process's environment.
extern char** environ;

namespace {

// VmHWM of a running process, in kB; 0 once it is gone.
long HighWaterKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

void HeadlessStartup(benchmark::State& state) {
    const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "hushed-halls";
    if (!std::filesystem::exists(exe)) {
        state.SkipWithError("hushed-halls is not built beside hh-bench");
        return;
    }
    const BenchFolder folder("hh-bench-start");
    const std::filesystem::path& dir = folder.path();
    std::ofstream(dir / "one-frame.scn") << "frames 1\n";
    std::vector<std::string> words = {exe.string(), "--headless",
                                      "--script",   (dir / "one-frame.scn").string(),
                                      "--data-dir", (dir / "data").string(),
                                      "--log",      (dir / "log.txt").string()};
    std::vector<char*> argv = bench::ChildArgv(words);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    long peakKb = 0;
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, exe.c_str(), &quiet, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start hushed-halls");
            break;
        }
        // The child's own peak, read while it runs: the maximum resident size that wait4 reports for a
        // spawned child counts the spawning process's pages too (its memory before exec was ours), so
        // it grew with whatever this benchmark program had loaded before.
        int status = 0;
        while (waitpid(child, &status, WNOHANG) == 0) {
            peakKb = std::max(peakKb, HighWaterKb(child));
            usleep(100);
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("hushed-halls failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(HeadlessStartup)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
