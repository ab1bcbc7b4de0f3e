/*
 * Rounds the simulation's reals to 64-bit integers, in software or on the x87 as the build
 * selects.
 */
#include "simulation/extended.hpp"

#include "simulation/fpu_errors.hpp"

#include <cstdio>

namespace keilfeld {

#if KEILFELD_PORTABLE_EXTENDED
std::int64_t RoundToInt64(Extended value)
{
    const std::int64_t result = RoundToInt64Raw(value);
    // The conversion only sets a flag, so the check must follow it, before the result is used.
    RaisePendingFpuError();
    return result;
}
#else
std::int64_t RoundToInt64(Extended value)
{
    const long long result = std::llrintl(value);  // fistp: sets the invalid flag out of range
    RaisePendingFpuError();
    return result;
}

void FormatHexadecimal(Extended value, char (&text)[32]) { std::snprintf(text, sizeof text, "%La", value); }
#endif

}  // namespace keilfeld
