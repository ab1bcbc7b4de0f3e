#pragma once
// Extended constants stored as exact bit patterns, so that neither a platform's sine and
// cosine nor its reading of a decimal literal can change a result. Each is the value the x87
// computes (a test compares them with the hardware on x86-64).

#include "simulation/extended.hpp"

namespace keilfeld {

// The launch angles, as doubles: 3.6 and 25 degrees in radians.
inline constexpr double InnerAngle = 0.06283185307179587;
inline constexpr double OuterAngle = 0.4363323129985824;

// Sine and cosine of one launch angle, computed in extended precision from the double.
struct TSineCosine {
    Extended Sin;
    Extended Cos;
};

// a = InnerAngle, b = OuterAngle, widened to extended; sinl and cosl of a, b, -a, -b, and
// the cosine of the extended sum a + b.
inline constexpr TSineCosine InnerSineCosine = {ExtendedFromBits(0x3ffb, 0x809850df049bcb0d),
                                                ExtendedFromBits(0x3ffe, 0xff7eadff221ff033)};
inline constexpr TSineCosine OuterSineCosine = {ExtendedFromBits(0x3ffd, 0xd8616bb9bcc295d9),
                                                ExtendedFromBits(0x3ffe, 0xe803c9816ebb3a3f)};
inline constexpr TSineCosine MinusInnerSineCosine = {ExtendedFromBits(0xbffb, 0x809850df049bcb0d),
                                                     ExtendedFromBits(0x3ffe, 0xff7eadff221ff033)};
inline constexpr TSineCosine MinusOuterSineCosine = {ExtendedFromBits(0xbffd, 0xd8616bb9bcc295d9),
                                                     ExtendedFromBits(0x3ffe, 0xe803c9816ebb3a3f)};
inline constexpr Extended CosineOfAngleSum = ExtendedFromBits(0x3ffe, 0xe0c37e05e86f4a8f);

// 0.000001L: the step's model time per speed unit.
inline constexpr Extended TimeStepUnit = ExtendedFromBits(0x3feb, 0x8637bd05af6c69b6);

}  // namespace keilfeld
