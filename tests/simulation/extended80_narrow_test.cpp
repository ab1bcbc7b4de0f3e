// The 64 x 64 -> 128 product and the 128 / 64 quotient in 32-bit parts, which the software
// extended type uses where the processor has neither (WebAssembly), against the compiler's
// 128-bit arithmetic: random operands of every magnitude, and the cases where the quotient's
// digit estimates need their corrections.

#include "extended80.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace keilfeld::testing {
namespace {
using extended80::detail::DivideBy32BitDigits;
using extended80::detail::MultiplyBy32BitParts;
using extended80::detail::UInt128;

std::vector<std::uint64_t> EdgeOperands()
{
    std::vector<std::uint64_t> values = {0, 1, 2, 0xFFFFFFFFu, 0x100000000u, 0x100000001u, ~std::uint64_t{0},
                                         ~std::uint64_t{0} - 1, std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1,
                                         0x8000000080000000u, 0xFFFFFFFF00000000u, 0x80000000FFFFFFFFu,
                                         0xFFFFFFFF80000000u, 0xC000000000000000u, 0xAAAAAAAAAAAAAAAAu};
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
        for (std::uint64_t b : {operands[static_cast<std::size_t>(checked) % operands.size()], ~a, a, std::uint64_t{0xFFFFFFFFu}}) {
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
    const std::uint64_t quotient = DivideBy32BitDigits(high, low, d, remainder);
    ASSERT_EQ(quotient, static_cast<std::uint64_t>(n / d)) << high << ":" << low << " / " << d;
    ASSERT_EQ(remainder, static_cast<std::uint64_t>(n % d)) << high << ":" << low << " / " << d;
}

TEST(Extended80NarrowTest, QuotientInDigitsIsTheWideQuotient)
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
        // The largest dividends (estimates too large by two), the smallest, and around d's own digits.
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
