#pragma once
// The simulation's real type and the conversion rules it is computed with.

#include <cstdint>
#include <limits>

namespace keilfeld {

// Every real of the simulation is the x87 80-bit extended format.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the simulation needs the 80-bit extended format (64-bit significand)");

// Nearest integer, an exact half to the even neighbour; not a number or a value beyond
// 64 bits raises the invalid-operation error (EFloatingPointError).
std::int64_t RoundToInt64(Extended value);

}  // namespace keilfeld
