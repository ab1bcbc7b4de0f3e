#include "tools/interrupt_removal.hpp"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace keilfeld::trace {

namespace {
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The handler may neither allocate nor take locks: the path waits in a fixed buffer, written
// only while the handler is disarmed.
char removedPath[PATH_MAX];
volatile std::sig_atomic_t armed = 0;

extern "C" void RemoveAndEndBySignal(int signal)
{
    if (armed)
        unlink(removedPath);
    // The signal is held back while its handler runs: raised again with the default action,
    // it ends the program as soon as the handler returns.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigaction(signal, &standard, nullptr);
    raise(signal);
}

sigset_t EndingSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndingSignals)
        sigaddset(&set, signal);
    return set;
}

void InstallHandlers()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = RemoveAndEndBySignal;
    action.sa_mask = EndingSignalSet();
    for (const int signal : EndingSignals) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}
}  // namespace

int CreateTemporaryRemovedOnInterrupt(std::string& name)
{
    if (name.size() >= sizeof removedPath) {
        errno = ENAMETOOLONG;
        return -1;
    }
    InstallHandlers();
    const sigset_t ending = EndingSignalSet();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &ending, &before);
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    const int error = errno;
    if (descriptor >= 0) {
        std::memcpy(removedPath, name.c_str(), name.size() + 1);
        armed = 1;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return descriptor;
}

void DisarmInterruptRemoval() { armed = 0; }

}  // namespace keilfeld::trace
