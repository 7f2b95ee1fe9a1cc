// `hushed-halls --headless` with a one-frame script, start to exit, as a separate process:
// goals at most 5 ms and a peak resident size of at most 12 MB (docs/performance.md).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchFolder.h"

extern char** environ;

namespace {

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
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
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
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        peakKb = std::max(peakKb, usage.ru_maxrss);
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
