#pragma once
// Crash tests: runs `work` in a child process and SIGKILLs it once the child says it is ready
// (after `whileAlive` ran in the parent, then `grace`, to land the kill at a random instant of
// what follows). `work` receives the `ready` call to make and never returns. True when the child
// was ready and died by SIGKILL.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace hh::testing {

inline bool KillChildWhenReady(const std::function<void(const std::function<void()>& ready)>& work,
                               std::chrono::microseconds grace = {}, const std::function<void()>& whileAlive = {}) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(pipeFds[0]);
        int readyFd = pipeFds[1];
        work([&readyFd] {
            if (readyFd < 0) return;
            if (write(readyFd, "r", 1) != 1) _exit(3);
            close(readyFd);
            readyFd = -1;
        });
        _exit(4);  // work must not return: the parent kills it
    }
    close(pipeFds[1]);
    char byte = 0;
    const bool ready = read(pipeFds[0], &byte, 1) == 1;
    close(pipeFds[0]);
    if (ready && whileAlive) whileAlive();
    std::this_thread::sleep_for(grace);
    kill(child, SIGKILL);
    int status = 0;
    const bool reaped = waitpid(child, &status, 0) == child;
    return ready && reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace hh::testing
