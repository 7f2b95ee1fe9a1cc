// The first load of the heaviest level in a process that has loaded nothing before, as a player's
// first level after starting the game: the loading screen's background load of GamePlay.json, the
// frame that switches to it and builds every object and component (naming every clip the scene
// plays, whose samples are made off the frame thread), then the level's environment and its
// navigation mesh. Each load runs in a new hh-bench process; the time is the frame thread's CPU time
// over it. Goal: at most 25 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildArgv.h"
#include "FreshLoad.h"
#include "GamePlayLoad.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Time.h"
#include "platform/sceneio/SceneFiles.h"

extern char** environ;

namespace {

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Times {
    double frameThread = 0.0, wall = 0.0, process = 0.0;  // seconds
};

Times Now() {
    return {Seconds(CLOCK_THREAD_CPUTIME_ID), Seconds(CLOCK_MONOTONIC), Seconds(CLOCK_PROCESS_CPUTIME_ID)};
}

// Runs one child and reads its times from the pipe; false when it failed.
bool RunChild(const bench::HeaviestLevel& level, Times& out) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> words = {exe, std::string(bench::kFreshLoadChild), std::to_string(level.mode),
                                      std::to_string(level.level), level.env};
    std::vector<char*> argv = bench::ChildArgv(words);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], bench::kFreshLoadResultFd);
    pid_t child = 0;
    const bool started = posix_spawn(&child, exe.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    bool read = false;
    if (FILE* in = fdopen(fds[0], "r")) {
        read = std::fscanf(in, "%lf %lf %lf", &out.frameThread, &out.wall, &out.process) == 3;
        std::fclose(in);
    } else {
        close(fds[0]);
    }
    int status = 0;
    if (started) waitpid(child, &status, 0);
    return started && read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void LoadGamePlayFresh(benchmark::State& state) {
    static const bench::HeaviestLevel heaviest = bench::FindHeaviestLevel();
    Times sum;
    for (auto _ : state) {
        Times t;
        if (!RunChild(heaviest, t)) {
            state.SkipWithError(
                "the fresh load failed (run it alone: hh-bench --fresh-load-child MODE LEVEL ENV 3>&1)");
            return;
        }
        state.SetIterationTime(t.frameThread);
        sum.wall += t.wall;
        sum.process += t.process;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = 1000.0 * sum.wall / n;
    state.counters["all_threads_cpu_ms"] = 1000.0 * sum.process / n;
    state.SetLabel(heaviest.env);
}
BENCHMARK(LoadGamePlayFresh)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int bench::RunFreshLoad(int argc, char** argv) {
    if (argc != 5) return 2;
    bench::HeaviestLevel level;
    level.mode = std::atoi(argv[2]);
    level.level = std::atoi(argv[3]);
    level.env = argv[4];
    engine::Engine e{std::make_unique<engine::SceneFiles>()};
    e.time().maximumDeltaTime = 0.0f;
    e.SetWaitForBackgroundLoads(true);
    if (!bench::BootFor(e, level)) return 1;

    const Times start = Now();
    const auto load = e.LoadSceneAsync("GamePlay");
    for (int frame = 0; frame < 10000 && !load->isDone(); ++frame) e.Step(1.0f / 60.0f);
    std::vector<glm::vec3> corners;
    if (!load->isDone() || !bench::ShowLevel(e, level, corners)) return 1;
    const Times end = Now();

    if (FILE* out = fdopen(kFreshLoadResultFd, "w")) {
        std::fprintf(out, "%.6f %.6f %.6f\n", end.frameThread - start.frameThread, end.wall - start.wall,
                     end.process - start.process);
        std::fclose(out);
    }
    return 0;
}
