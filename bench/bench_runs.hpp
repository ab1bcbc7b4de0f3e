#pragma once
// The two sides of the window benchmark: a run in the real window, started by its "Start"
// button, and the same steps headless with the same pacing and the same drawing onto an
// off-screen surface at 1x. Headless and window runs alternate, headless first and last;
// each window run is set against the mean rate of the headless runs just before and after
// it, which cancels a steady drift of the machine's speed.

#include "form.hpp"

#include <cstdint>
#include <vector>

namespace keilfeld::bench {

double Median(std::vector<double> values);
double Percentile(std::vector<double> values, double fraction);

// Seconds for a headless run of the given number of steps.
double HeadlessRun(std::int64_t steps);

struct TAlternatingFigures {
    std::vector<double> WindowRates, HeadlessRates, Ratios;  // steps per second; window/headless
    std::vector<double> UpdateRates;                         // scene screen updates per second
    std::vector<double> UpdateGaps;                          // ms between updates within runs
    std::vector<double> PassRates;                           // dispatcher passes per second
    std::vector<double> DispatchShares;                      // share of a run in the dispatcher
};

// pairs window runs of steps steps each in form, alternating with headless runs; a line per
// pair is printed, each starting with label.
TAlternatingFigures RunAlternating(TForm1& form, std::int64_t steps, int pairs, const char* label);

}  // namespace keilfeld::bench
