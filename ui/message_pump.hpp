#pragma once
// Processing of pending messages as the run asks for it, at the end of every step.
//
// One pass of Qt's event dispatcher costs one to two microseconds even when nothing waits (a
// poll system call and the dispatcher's bookkeeping), several on a busy machine: some 5% of a
// step, every step. So after a pass that found nothing, passes are skipped until QuietInterval
// has gone by. While messages keep coming every call processes them, and a message that
// arrives in a quiet stretch waits at most QuietInterval, a small part of one display frame.
// A timer that must not wait that long (the scene's frame clock) says when it is due, and the
// quiet stretch ends then.

#include <chrono>
#include <cstdint>
#include <functional>

namespace keilfeld {

class TMessagePump {
public:
    using TClock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds QuietInterval{1000};

    // One pass of this thread's Qt event dispatcher; true when it handled anything.
    static bool DispatchPending();
    // The same, but blocks (using no processor) until there is something to handle.
    static bool DispatchWaiting();

    // processPending makes one pass and tells whether it handled anything; now reads the clock;
    // waitPending blocks until something comes and handles it.
    explicit TMessagePump(std::function<bool()> processPending = DispatchPending,
                          std::function<TClock::time_point()> now = TClock::now,
                          std::function<bool()> waitPending = DispatchWaiting);

    void ProcessMessages();
    // For a run on hold: returns once a message has been handled, at once if one is pending.
    void WaitForMessages();
    // Something is due at when: no quiet stretch lasts beyond it.
    void WakeBy(TClock::time_point when);

    // Passes made so far, waiting ones included; lets benchmarks and tests see how often the
    // dispatcher is asked.
    std::uint64_t Passes() const { return passes_; }

private:
    std::function<bool()> processPending_;
    std::function<bool()> waitPending_;
    std::function<TClock::time_point()> now_;
    TClock::time_point quietUntil_ = TClock::time_point::min();
    TClock::time_point wakeBy_ = TClock::time_point::max();
    std::uint64_t passes_ = 0;
};

}  // namespace keilfeld
