#pragma once
// A private X server for tests that need a real window: started on a free display number,
// ready once its socket exists, ended with the object.

#include <chrono>
#include <csignal>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace keilfeld::testing {

class XvfbServer {
public:
    explicit XvfbServer(const char* screen = "1600x1700x24")
    {
        for (int number = 90 + static_cast<int>(getpid() % 50); number < 400 && display_.empty(); ++number) {
            if (Exists("/tmp/.X" + std::to_string(number) + "-lock"))
                continue;
            if (Start(number, screen))
                display_ = ":" + std::to_string(number);
        }
    }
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

    static bool Exists(const std::string& path)
    {
        struct stat info {};
        return stat(path.c_str(), &info) == 0;
    }

    bool Start(int number, const char* screen)
    {
        const std::string display = ":" + std::to_string(number);
        pid_ = StartTiedChild([&] {
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
        });
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 200; ++i) {
            if (Exists(socket))
                return true;
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {  // lost the race for this number
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        Stop();
        return false;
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
