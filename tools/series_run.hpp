#pragma once
// keilfeld-trace --series: each voltage run afresh with the other options, the fringes' readings
// of each as one row of a measurement series, the table printed and, on request, written as CSV.

#include "app/standard_output.hpp"
#include "tools/trace_options.hpp"

namespace keilfeld::trace {

// The exit code: 0 when every run completed and everything was written, 1 otherwise (one line
// on standard error says why).
int RunSeries(const TTraceOptions& options, TStandardOutput& out);

}  // namespace keilfeld::trace
