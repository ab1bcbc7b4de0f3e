#pragma once
// The upper halves of the 256-bit vector registers, as a step finds them.
//
// Code built for AVX (Qt's fill routines among it) may return without clearing those halves.
// While they are dirty, the legacy-SSE code in the C library's long double sine and cosine,
// which the pacing delay calls, runs about twice as slow on many processors. So each step
// begins by clearing them, and the run's pace depends on its own work only, not on what was
// drawn last. On processors without AVX, and on other architectures, nothing is done.

namespace keilfeld {

// Clears the upper halves where the processor has AVX (asked once); else does nothing.
void CleanUpperVectorHalves();

// Whether this processor has AVX, as CleanUpperVectorHalves found it.
bool UpperVectorHalvesExist();

}  // namespace keilfeld
