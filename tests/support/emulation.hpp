#pragma once
// A cross build's tests run under a user-mode emulator (qemu runs this code about twenty times
// slower than the processor it is built for does natively), so waits for the program stretch
// by that much, and the longest random soaks take a share of their native length.

namespace keilfeld::testing {

#ifdef KEILFELD_CHILD_EMULATOR
inline constexpr int EmulationSlowdown = 20;
#else
inline constexpr int EmulationSlowdown = 1;
#endif

}  // namespace keilfeld::testing
