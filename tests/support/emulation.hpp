#pragma once
// A cross build's tests run under a user-mode emulator (qemu runs this code about twenty times
// slower than the processor it is built for does natively), so waits for the program stretch
// by that much, and the longest random soaks take a share of their native length.

namespace keilfeld::testing {

// The build sets it (KEILFELD_TEST_TIME_SCALE in tests/CMakeLists.txt): 1 natively.
inline constexpr int EmulationSlowdown = KEILFELD_TEST_TIME_SCALE;

}  // namespace keilfeld::testing
