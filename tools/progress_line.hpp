#pragma once
// How far a long run has come, for someone watching a terminal: one line on standard error,
// rewritten in place, once the run has lasted a few seconds. Nothing at all when standard
// error is not a terminal (a file, a pipe, a test), so logs and scripts see no more than before.

#include <chrono>
#include <cstdint>

namespace keilfeld::trace {

class TProgressLine {
public:
    // total: the steps the run is to take.
    explicit TProgressLine(std::int64_t total);

    // Whether standard error is a terminal: else the line is never shown.
    bool OnTerminal() const { return terminal_; }
    // Called at every step's end: looks at the clock only now and then.
    void StepEnded(std::int64_t step);
    // Wipes the line, if one is shown, so that what follows starts at the line's beginning.
    void Clear();

private:
    using TClock = std::chrono::steady_clock;

    bool terminal_;
    std::int64_t total_;
    TClock::time_point start_;
    TClock::time_point shownAt_;
    int shownWidth_ = 0;  // characters of the line on the terminal, 0 when none is shown
};

}  // namespace keilfeld::trace
