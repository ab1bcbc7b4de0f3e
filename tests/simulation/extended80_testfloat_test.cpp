// The software extended type against the field's own test suite: Berkeley TestFloat's
// level-1 cases for the 80-bit format (testfloat_gen -precision80 -level 1 -seed 1), whose
// answers Berkeley SoftFloat computes with x86's rules for NaNs. Results bit for bit, and the
// three status flags the type keeps, for every operation and conversion it has, and for its
// fast path for normal operands.

#include "simulation/extended80.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace keilfeld::testing {
namespace {

using T = TExtended80;

// A hexadecimal field of a case: an extended value as sign and exponent, then significand
// (20 digits), or an integer, a float's or a double's bits, a truth value (in Low).
struct TField {
    std::uint16_t High = 0;
    std::uint64_t Low = 0;
    bool operator==(const TField&) const = default;
};

TField ParseField(const std::string& text)
{
    TField field;
    if (text.size() == 20) {
        field.High = static_cast<std::uint16_t>(std::stoul(text.substr(0, 4), nullptr, 16));
        field.Low = std::stoull(text.substr(4), nullptr, 16);
    } else {
        field.Low = std::stoull(text, nullptr, 16);
    }
    return field;
}

T Extended(TField f) { return T::FromBits(f.High, f.Low); }
TField Field(T x) { return {x.SignExponent(), x.Significand()}; }
TField Field(std::uint64_t bits) { return {0, bits}; }

// TestFloat's flags byte (SoftFloat's exception flags) as the type's flags; inexact and
// underflow, which the type does not keep, are dropped.
unsigned KeptFlags(unsigned testFloatFlags)
{
    constexpr unsigned Overflow = 0x04, Infinite = 0x08, Invalid = 0x10;
    return (testFloatFlags & Invalid ? ExtendedInvalidFlag : 0) |
           (testFloatFlags & Infinite ? ExtendedZeroDivideFlag : 0) |
           (testFloatFlags & Overflow ? ExtendedOverflowFlag : 0);
}

template <class F>
std::uint64_t BitsOf(F value)
{
    if constexpr (sizeof(F) == 4)
        return std::bit_cast<std::uint32_t>(value);
    else
        return std::bit_cast<std::uint64_t>(value);
}

// What the type's status word holds for a function's result.
enum class TFlags {
    Kept,         // the arithmetic, the comparisons, the conversions in, the rounding to int64
    None,         // the conversions out, computed outside the simulation, keep none
    InRangeOnly,  // C++'s conversions to the integers: a value out of their range (SoftFloat's
                  // invalid flag) has no defined result, so those cases are not compared
};

struct TFunction {
    const char* Cases;  // the case file's name
    int Operands;
    TFlags Flags;
    TField (*Compute)(TField a, TField b);
    // The type's fast path for normal operands, where it has one.
    bool (*Fast)(T a, T b, T& result) = nullptr;
};

// The fast path where both operands are normal: the expected result without any flag, or
// false with the result left alone.
bool FastPathHolds(const TFunction& function, TField a, TField b, TField expected, unsigned expectedFlags)
{
    const T x = Extended(a), y = Extended(b);
    if (!function.Fast || !x.IsNormal() || (function.Operands == 2 && !y.IsNormal()))
        return true;
    const T untouched = T::FromBits(0x1234, 0x8765432187654321);
    T result = untouched;
    if (!function.Fast(x, y, result))
        return Field(result) == Field(untouched);
    return Field(result) == expected && expectedFlags == 0;
}

bool SqrtNormal(T a, T, T& result)
{
    if (a.Negative())
        return false;
    result = T::SqrtNormal(a);
    return true;
}

// The quotient three ways: plainly, through a memo of the divisor as the case before left it,
// and through the memo that now holds this divisor. Where they disagree, a value that is none of
// them comes out, and the case fails.
bool DivideNormalEveryWay(T a, T b, T& result)
{
    static T::TDivisorMemo divisor;
    T plain = result, fresh = result, remembered = result;
    const bool done = T::DivideNormal(a, b, plain);
    const bool agree = T::DivideNormal(a, b, fresh, divisor) == done &&
                       T::DivideNormal(a, b, remembered, divisor) == done && Field(fresh) == Field(plain) &&
                       Field(remembered) == Field(plain);
    if (!agree) {
        result = T::FromBits(static_cast<std::uint16_t>(~plain.SignExponent()), ~plain.Significand());
        return true;
    }
    result = plain;
    return done;
}

const TFunction Functions[] = {
    {"extF80_add_near_even", 2, TFlags::Kept, [](TField a, TField b) { return Field(Extended(a) + Extended(b)); },
     &T::AddNormal},
    {"extF80_sub_near_even", 2, TFlags::Kept, [](TField a, TField b) { return Field(Extended(a) - Extended(b)); },
     &T::SubtractNormal},
    {"extF80_mul_near_even", 2, TFlags::Kept, [](TField a, TField b) { return Field(Extended(a) * Extended(b)); },
     &T::MultiplyNormal},
    {"extF80_div_near_even", 2, TFlags::Kept, [](TField a, TField b) { return Field(Extended(a) / Extended(b)); },
     DivideNormalEveryWay},
    {"extF80_sqrt_near_even", 1, TFlags::Kept, [](TField a, TField) { return Field(Sqrt(Extended(a))); }, SqrtNormal},
    {"extF80_eq_near_even", 2, TFlags::Kept, [](TField a, TField b) { return Field(Extended(a) == Extended(b)); }},
    {"extF80_lt_near_even", 2, TFlags::Kept, [](TField a, TField b) { return Field(Extended(a) < Extended(b)); }},
    {"extF80_le_near_even", 2, TFlags::Kept, [](TField a, TField b) { return Field(Extended(a) <= Extended(b)); }},
    {"i32_to_extF80_near_even", 1, TFlags::Kept,
     [](TField a, TField) { return Field(T(static_cast<std::int32_t>(a.Low))); }},
    {"i64_to_extF80_near_even", 1, TFlags::Kept,
     [](TField a, TField) { return Field(T(static_cast<std::int64_t>(a.Low))); }},
    {"ui32_to_extF80_near_even", 1, TFlags::Kept,
     [](TField a, TField) { return Field(T(static_cast<std::uint32_t>(a.Low))); }},
    {"ui64_to_extF80_near_even", 1, TFlags::Kept, [](TField a, TField) { return Field(T(a.Low)); }},
    {"f32_to_extF80_near_even", 1, TFlags::Kept,
     [](TField a, TField) { return Field(T(std::bit_cast<float>(static_cast<std::uint32_t>(a.Low)))); }},
    {"f64_to_extF80_near_even", 1, TFlags::Kept,
     [](TField a, TField) { return Field(T(std::bit_cast<double>(a.Low))); }},
    {"extF80_to_f32_near_even", 1, TFlags::None,
     [](TField a, TField) { return Field(BitsOf(static_cast<float>(Extended(a)))); }},
    {"extF80_to_f64_near_even", 1, TFlags::None,
     [](TField a, TField) { return Field(BitsOf(static_cast<double>(Extended(a)))); }},
    {"extF80_to_i64_near_even", 1, TFlags::Kept,
     [](TField a, TField) { return Field(static_cast<std::uint64_t>(RoundToInt64Raw(Extended(a)))); }},
    {"extF80_to_i32_minMag", 1, TFlags::InRangeOnly,
     [](TField a, TField) { return Field(static_cast<std::uint32_t>(static_cast<std::int32_t>(Extended(a)))); }},
    {"extF80_to_i64_minMag", 1, TFlags::InRangeOnly,
     [](TField a, TField) { return Field(static_cast<std::uint64_t>(static_cast<std::int64_t>(Extended(a)))); }},
    {"extF80_to_ui32_minMag", 1, TFlags::InRangeOnly,
     [](TField a, TField) { return Field(static_cast<std::uint32_t>(Extended(a))); }},
    {"extF80_to_ui64_minMag", 1, TFlags::InRangeOnly,
     [](TField a, TField) { return Field(static_cast<std::uint64_t>(Extended(a))); }},
};

// Names the function in test listings rather than dumping its bytes.
void PrintTo(const TFunction& function, std::ostream* out) { *out << function.Cases; }

class ExtendedTestFloatTest : public ::testing::TestWithParam<TFunction> {};

TEST_P(ExtendedTestFloatTest, LevelOneCasesMatch)
{
    const TFunction& function = GetParam();
    const std::string path = std::string(KEILFELD_TESTFLOAT_CASES) + "/" + function.Cases + ".txt";
    std::ifstream cases(path);
    ASSERT_TRUE(cases) << "no cases at " << path;

    std::int64_t compared = 0, outOfRange = 0, differences = 0;
    std::string examples, line;
    while (std::getline(cases, line)) {
        std::istringstream fields(line);
        std::string a, b, z, flags;
        fields >> a;
        if (function.Operands == 2)
            fields >> b;
        fields >> z >> flags;
        ASSERT_FALSE(flags.empty()) << "a case without its flags: " << line;
        const TField expected = ParseField(z);
        const unsigned expectedFlags = KeptFlags(static_cast<unsigned>(std::stoul(flags, nullptr, 16)));
        if (function.Flags == TFlags::InRangeOnly && expectedFlags & ExtendedInvalidFlag) {
            ++outOfRange;
            continue;
        }
        const TField first = ParseField(a), second = b.empty() ? TField{} : ParseField(b);
        ClearExtendedStatusFlags();
        const TField result = function.Compute(first, second);
        const unsigned resultFlags = function.Flags == TFlags::Kept ? ExtendedStatusFlags() : expectedFlags;
        ++compared;
        if (result == expected && resultFlags == expectedFlags &&
            FastPathHolds(function, first, second, expected, expectedFlags))
            continue;
        if (++differences <= 8) {
            char text[200];
            std::snprintf(text, sizeof text, "  %s: expected %04x:%016llx flags %x, got %04x:%016llx flags %x\n",
                          line.c_str(), expected.High, static_cast<unsigned long long>(expected.Low), expectedFlags,
                          result.High, static_cast<unsigned long long>(result.Low), resultFlags);
            examples += text;
        }
    }
    EXPECT_GT(compared, 300) << "too few cases in " << path;
    EXPECT_EQ(differences, 0) << function.Cases << ": " << differences << " of " << compared << " differ\n" << examples;
    std::printf("[ cases    ] %-26s %8lld compared, %lld out of the integers' range, %lld differences\n",
                function.Cases, static_cast<long long>(compared), static_cast<long long>(outOfRange),
                static_cast<long long>(differences));
}

INSTANTIATE_TEST_SUITE_P(Functions, ExtendedTestFloatTest, ::testing::ValuesIn(Functions),
                         [](const ::testing::TestParamInfo<TFunction>& info) { return std::string(info.param.Cases); });

}  // namespace
}  // namespace keilfeld::testing
