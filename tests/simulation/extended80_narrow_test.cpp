// The 64 x 64 -> 128 product in 32-bit parts and the 128 / 64 quotient from the divisor's
// reciprocal, which the software extended type uses where the processor has neither
// (WebAssembly), against the compiler's 128-bit arithmetic: random operands of every
// magnitude, every leading bit pattern of the divisor, and the dividends whose quotients need
// their corrections.

#include "simulation/extended80.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace keilfeld::testing {
namespace {
using extended80::detail::DivideByReciprocal;
using extended80::detail::MultiplyBy32BitParts;
using extended80::detail::ReciprocalOf;
using extended80::detail::UInt128;

std::vector<std::uint64_t> EdgeOperands()
{
    std::vector<std::uint64_t> values = {0,
                                         1,
                                         2,
                                         0xFFFFFFFFu,
                                         0x100000000u,
                                         0x100000001u,
                                         ~std::uint64_t{0},
                                         ~std::uint64_t{0} - 1,
                                         std::uint64_t{1} << 63,
                                         (std::uint64_t{1} << 63) + 1,
                                         0x8000000080000000u,
                                         0xFFFFFFFF00000000u,
                                         0x80000000FFFFFFFFu,
                                         0xFFFFFFFF80000000u,
                                         0xC000000000000000u,
                                         0xAAAAAAAAAAAAAAAAu};
    return values;
}

TEST(Extended80NarrowTest, ProductInPartsIsTheWideProduct)
{
    std::mt19937_64 random(80);
    std::vector<std::uint64_t> operands = EdgeOperands();
    for (int i = 0; i < 2000; ++i)
        operands.push_back(random() >> (random() % 64));
    int checked = 0;
    for (std::uint64_t a : operands)
        for (std::uint64_t b :
             {operands[static_cast<std::size_t>(checked) % operands.size()], ~a, a, std::uint64_t{0xFFFFFFFFu}}) {
            std::uint64_t high = 0, low = 0;
            MultiplyBy32BitParts(a, b, high, low);
            const UInt128 expected = static_cast<UInt128>(a) * b;
            ASSERT_EQ(high, static_cast<std::uint64_t>(expected >> 64)) << a << " * " << b;
            ASSERT_EQ(low, static_cast<std::uint64_t>(expected)) << a << " * " << b;
            ++checked;
        }
    for (int i = 0; i < 2'000'000; ++i) {
        const std::uint64_t a = random(), b = random();
        std::uint64_t high = 0, low = 0;
        MultiplyBy32BitParts(a, b, high, low);
        const UInt128 expected = static_cast<UInt128>(a) * b;
        ASSERT_EQ((static_cast<UInt128>(high) << 64) | low, expected) << a << " * " << b;
    }
}

void ExpectQuotient(std::uint64_t high, std::uint64_t low, std::uint64_t d)
{
    const UInt128 n = (static_cast<UInt128>(high) << 64) | low;
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = DivideByReciprocal(high, low, d, ReciprocalOf(d), remainder);
    ASSERT_EQ(quotient, static_cast<std::uint64_t>(n / d)) << high << ":" << low << " / " << d;
    ASSERT_EQ(remainder, static_cast<std::uint64_t>(n % d)) << high << ":" << low << " / " << d;
}

// floor((2^128 - 1) / d) - 2^64, the reciprocal's definition.
std::uint64_t ExactReciprocal(std::uint64_t d) { return static_cast<std::uint64_t>(~UInt128{0} / d); }

TEST(Extended80NarrowTest, ReciprocalIsExactForEveryLeadingBitPattern)
{
    std::mt19937_64 random(128);
    // Each of the first 21 bits' patterns with the rest all zeros, all ones and random: the
    // estimate comes from the top nine bits and each Newton step doubles what is right.
    for (std::uint64_t top = 0; top < (std::uint64_t{1} << 20); ++top) {
        const std::uint64_t base = (top | (std::uint64_t{1} << 20)) << 43;
        for (std::uint64_t d : {base, base | ((std::uint64_t{1} << 43) - 1), base | (random() >> 21)})
            ASSERT_EQ(ReciprocalOf(d), ExactReciprocal(d)) << d;
    }
    for (std::uint64_t d : EdgeOperands()) {
        if (d >> 63) {
            ASSERT_EQ(ReciprocalOf(d), ExactReciprocal(d)) << d;
        }
    }
    for (int i = 0; i < 2'000'000; ++i) {
        const std::uint64_t d = random() | (std::uint64_t{1} << 63);
        ASSERT_EQ(ReciprocalOf(d), ExactReciprocal(d)) << d;
    }
}

TEST(Extended80NarrowTest, QuotientFromTheReciprocalIsTheWideQuotient)
{
    std::mt19937_64 random(64);
    // Divisors with the top bit set and dividends below d * 2^64, as the significands give them.
    std::vector<std::uint64_t> divisors;
    for (std::uint64_t v : EdgeOperands())
        if (v >> 63)
            divisors.push_back(v);
    for (int i = 0; i < 200; ++i)
        divisors.push_back(random() | (std::uint64_t{1} << 63));
    for (std::uint64_t d : divisors) {
        // The largest dividends, the smallest, and around d's own digits.
        for (std::uint64_t high : {d - 1, d - 2, d >> 1, std::uint64_t{0}, d - (d >> 32), (d >> 32) << 32})
            for (std::uint64_t low : {~std::uint64_t{0}, std::uint64_t{0}, d, ~d, random()})
                if (high < d)
                    ExpectQuotient(high, low, d);
    }
    for (int i = 0; i < 2'000'000; ++i) {
        const std::uint64_t d = random() | (std::uint64_t{1} << 63);
        const std::uint64_t high = random() % d;
        ExpectQuotient(high, random(), d);
    }
    // The significands' own quotients: x * 2^64 or x * 2^63 over y.
    for (int i = 0; i < 1'000'000; ++i) {
        const std::uint64_t x = random() | (std::uint64_t{1} << 63), y = random() | (std::uint64_t{1} << 63);
        if (x < y)
            ExpectQuotient(x, 0, y);
        else
            ExpectQuotient(x >> 1, x << 63, y);
    }
}

}  // namespace
}  // namespace keilfeld::testing
