#pragma once
// A private X server for tests that need a real window: started on a free display number,
// ready once it says so, ended with the object.

#include <chrono>
#include <csignal>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace keilfeld::testing {

class XvfbServer {
public:
    explicit XvfbServer(const char* screen = "1600x1700x24") { Start(screen); }
    ~XvfbServer() { Stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or empty when no server could be started.
    const std::string& Display() const { return display_; }

    // Starts openbox on the server, as a desktop would have a window manager (maximised and
    // full-screen windows take the screen's available area); stops with the server.
    bool StartWindowManager()
    {
        const std::string display = Display();
        windowManager_ = StartTiedChild([&] {
            setenv("DISPLAY", display.c_str(), 1);
            execlp("openbox", "openbox", static_cast<char*>(nullptr));
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return windowManager_ > 0 && waitpid(windowManager_, nullptr, WNOHANG) == 0;
    }

private:
    // Forks a child that runs execute (an exec) and ends with this process: a server left
    // behind by a test that crashes would keep the test's output pipe open and leave the
    // test runner waiting.
    template <class Execute>
    static pid_t StartTiedChild(Execute&& execute)
    {
        const pid_t parent = getpid();
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(127);
            execute();
            _exit(127);
        }
        return child;
    }

    // The server picks a free display number itself and writes it to a pipe once it takes
    // connections: tests running side by side never pick the same number, as they could by
    // probing lock files and sockets.
    void Start(const char* screen)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid_ = StartTiedChild([&] {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
        });
        close(ready[1]);
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        for (char c = 0; number.empty() || c != '\n';) {
            if (poll(&wait, 1, 20000) <= 0 || read(ready[0], &c, 1) != 1)
                break;
            if (c >= '0' && c <= '9')
                number += c;
        }
        close(ready[0]);
        if (number.empty())
            Stop();
        else
            display_ = ":" + number;
    }

    void Stop()
    {
        if (windowManager_ > 0) {
            kill(windowManager_, SIGTERM);
            waitpid(windowManager_, nullptr, 0);
            windowManager_ = -1;
        }
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    pid_t pid_ = -1;
    pid_t windowManager_ = -1;
    std::string display_;
};

}  // namespace keilfeld::testing
