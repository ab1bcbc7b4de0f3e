#pragma once
// A tracked point as keilfeld-trace prints it: "wavefront K P X Y VX VY SCREENX SCREENY TICKS",
// the reals as the exact hexadecimal of the 80-bit value. The browser's test build hashes the
// same lines, so the two can only agree if they are written by one function.

#include "simulation/wave_fronts.hpp"

#include <cstddef>

namespace keilfeld {

// Long enough for any point's line, newline included.
inline constexpr std::size_t WavePointLineSize = 200;

// The line of point P (0 to 3) of wave front K (1 to 120), newline included.
void FormatWavePointLine(int K, int P, const TWavePoint& point, char (&line)[WavePointLineSize]);

}  // namespace keilfeld
