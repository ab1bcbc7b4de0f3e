#include "tools/progress_line.hpp"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace keilfeld::trace {

namespace {
// A run shorter than this shows nothing; a shown line changes at most this often.
constexpr std::chrono::seconds QuietStart{2};
constexpr std::chrono::milliseconds Refresh{250};
// Steps between looks at the clock: a step takes microseconds.
constexpr std::int64_t StepsPerLook = 256;
}  // namespace

TProgressLine::TProgressLine(std::int64_t total)
    : terminal_(isatty(STDERR_FILENO) == 1),
      total_(total),
      start_(TClock::now())
{
}

void TProgressLine::StepEnded(std::int64_t step)
{
    if (!terminal_ || step % StepsPerLook != 0)
        return;
    const TClock::time_point now = TClock::now();
    if (now - start_ < QuietStart || (shownWidth_ > 0 && now - shownAt_ < Refresh))
        return;
    shownAt_ = now;
    // The numbers only grow, so each line covers the one before.
    const int width =
        std::fprintf(stderr, "\rkeilfeld-trace: Schritt %lld von %lld (%lld %%)", static_cast<long long>(step),
                     static_cast<long long>(total_), static_cast<long long>(step * 100 / total_));
    std::fflush(stderr);
    if (width > 1)
        shownWidth_ = width - 1;
}

void TProgressLine::Clear()
{
    if (shownWidth_ == 0)
        return;
    std::fprintf(stderr, "\r%s\r", std::string(static_cast<std::size_t>(shownWidth_), ' ').c_str());
    std::fflush(stderr);
    shownWidth_ = 0;
}

}  // namespace keilfeld::trace
