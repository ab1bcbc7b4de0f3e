#pragma once
// Runs a program as a child process and reports how it ended: its exit code or the signal
// that ended it, whether it dumped core, and what it wrote to stdout and stderr. A child
// that outlives its time limit is killed and reported as such.

#include "tests/support/emulation.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace keilfeld::testing {

struct TChildResult {
    bool Exited = false;
    int ExitCode = -1;
    int Signal = 0;
    bool CoreDumped = false;
    bool TimedOut = false;
    std::string Out, Err;
};

// arguments[0] is the program's path, one of this build's. environment holds NAME=VALUE pairs added to ours.
// Core dumps are allowed up to the hard limit, so that a crash leaves its trace in workDir.
// inChild runs in the child just before the program starts, to change what it finds (where
// its standard output goes, its limits).
inline TChildResult RunChild(const std::vector<std::string>& arguments,
                             const std::vector<std::pair<std::string, std::string>>& environment,
                             const std::string& workDir, std::chrono::seconds limit,
                             const std::function<void()>& inChild = {})
{
    int out[2], err[2];
    TChildResult result;
    if (pipe(out) != 0 || pipe(err) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]), close(out[1]), close(err[0]), close(err[1]);
        if (chdir(workDir.c_str()) != 0)
            _exit(126);
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        rlimit core{};
        if (getrlimit(RLIMIT_CORE, &core) == 0) {
            core.rlim_cur = core.rlim_max;
            setrlimit(RLIMIT_CORE, &core);
        }
        if (inChild)
            inChild();
        std::vector<char*> argv;
#ifdef KEILFELD_CHILD_EMULATOR
        // A cross build's tests run under an emulator that runs only the program it was
        // started with: a child of that build needs the emulator as well.
        for (const char* word : {KEILFELD_CHILD_EMULATOR})
            argv.push_back(const_cast<char*>(word));
#endif
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]), close(err[1]);

    const auto deadline = std::chrono::steady_clock::now() + limit * EmulationSlowdown;
    pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* texts[2] = {&result.Out, &result.Err};
    int open = 2;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.TimedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        if (poll(streams, 2, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (streams[i].fd < 0 || !(streams[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = read(streams[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(streams[i].fd);
                streams[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& stream : streams)
        if (stream.fd >= 0)
            close(stream.fd);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.Exited = WIFEXITED(status);
    result.ExitCode = result.Exited ? WEXITSTATUS(status) : -1;
    result.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.CoreDumped = WIFSIGNALED(status) && WCOREDUMP(status);
    return result;
}

}  // namespace keilfeld::testing
