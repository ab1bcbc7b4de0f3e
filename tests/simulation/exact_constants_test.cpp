// The constants stored as bit patterns are what the x87 and its library compute.

#include "simulation/exact_constants.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace keilfeld::testing {
namespace {

// The bits of either real type, through the x87 long double.
std::pair<std::uint16_t, std::uint64_t> BitsOf(Extended value)
{
    const TExtended80 x(static_cast<long double>(value));
    return {x.SignExponent(), x.Significand()};
}

TEST(ExactConstantsTest, LaunchSinesAndCosinesAreTheHardwareResults)
{
    // Read at run time, so that the library computes them, not the compiler.
    volatile double innerAngle = InnerAngle, outerAngle = OuterAngle;
    const long double a = innerAngle, b = outerAngle;
    const struct {
        const char* Name;
        Extended Stored;
        long double Computed;
    } cases[] = {
        {"sin(a)", InnerSineCosine.Sin, std::sin(a)},        {"cos(a)", InnerSineCosine.Cos, std::cos(a)},
        {"sin(b)", OuterSineCosine.Sin, std::sin(b)},        {"cos(b)", OuterSineCosine.Cos, std::cos(b)},
        {"sin(-a)", MinusInnerSineCosine.Sin, std::sin(-a)}, {"cos(-a)", MinusInnerSineCosine.Cos, std::cos(-a)},
        {"sin(-b)", MinusOuterSineCosine.Sin, std::sin(-b)}, {"cos(-b)", MinusOuterSineCosine.Cos, std::cos(-b)},
        {"cos(a + b)", CosineOfAngleSum, std::cos(a + b)},   {"0.000001", TimeStepUnit, 0.000001L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BitsOf(c.Stored), BitsOf(c.Computed)) << c.Name;
}

}  // namespace
}  // namespace keilfeld::testing
