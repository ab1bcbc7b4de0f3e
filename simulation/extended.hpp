#pragma once
// The simulation's real type and the conversion rules it is computed with.

#include "simulation/extended80.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

// Where long double is the x87 format the hardware computes the simulation; elsewhere, or
// when the build asks for it (to compare the two on one machine), the software type does.
#ifndef KEILFELD_PORTABLE_EXTENDED
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define KEILFELD_PORTABLE_EXTENDED 0
#else
#define KEILFELD_PORTABLE_EXTENDED 1
#endif
#endif

namespace keilfeld {

// Every real of the simulation is the x87 80-bit extended format.
#if KEILFELD_PORTABLE_EXTENDED
using Extended = TExtended80;
#else
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the hardware build needs the 80-bit extended format (64-bit significand)");
// The x87 square root itself: a negative operand raises the invalid flag there (the library's
// sqrtl reports it through errno and the SSE flags instead, which the checks do not read).
inline Extended Sqrt(Extended x)
{
    asm("fsqrt" : "+t"(x));
    return x;
}
#endif
static_assert(std::numeric_limits<Extended>::digits == 64);

// An extended value built from its sign and exponent field and its 64-bit significand.
constexpr Extended ExtendedFromBits(std::uint16_t signExponent, std::uint64_t significand)
{
#if KEILFELD_PORTABLE_EXTENDED
    return TExtended80::FromBits(signExponent, significand);
#else
    struct TBits {
        std::uint64_t Significand;
        std::uint16_t SignExponent;
        std::uint16_t Padding[3];
    };
    static_assert(sizeof(TBits) == sizeof(long double));
    return std::bit_cast<long double>(TBits{significand, signExponent, {}});
#endif
}

// Nearest integer, an exact half to the even neighbour; not a number or a value beyond
// 64 bits raises the invalid-operation error (EFloatingPointError).
std::int64_t RoundToInt64(Extended value);

// The value as C's "%La" prints the x87 format (exact hexadecimal), whichever type computes it.
void FormatHexadecimal(Extended value, char (&text)[32]);

}  // namespace keilfeld
