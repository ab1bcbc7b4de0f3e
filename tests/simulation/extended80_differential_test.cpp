// The software extended type against the x87 unit, bit for bit, results and status flags,
// for every operation and conversion the simulation and its tools use.

#include "simulation/extended80.hpp"
#include "simulation/fpu_errors.hpp"
#include "tests/simulation/extended80_operands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>

namespace keilfeld::testing {
namespace {

using T = TExtended80;

// The same mask is applied to the x87 status word and to the software's flags, so both must use
// the same bit positions. It drops the other exception flags, such as precision, and the condition
// codes.
constexpr unsigned FlagMask = ExtendedInvalidFlag | ExtendedZeroDivideFlag | ExtendedOverflowFlag;

// What an operation gave: its result's bits (a truth value or an integer in the low word)
// and the three status flags.
struct TOutcome {
    std::uint64_t Low = 0;
    std::uint16_t High = 0;
    unsigned Flags = 0;
    bool operator==(const TOutcome&) const = default;
};

// Copies the ten bytes instead of converting, so that the software's own conversion plays no part
// and unsupported encodings and signalling NaNs arrive unchanged. This needs T to be laid out as
// the x87 stores it: the significand first, then sign and exponent.
long double Hardware(T x)
{
    long double value = 0;
    std::memcpy(&value, &x, 10);
    return value;
}

// Reads just the ten bytes that carry the value; the rest of a long double is padding with no
// defined content, and comparing it would report false differences.
TOutcome Bits(long double value, unsigned flags)
{
    TOutcome outcome;
    std::memcpy(&outcome.Low, &value, 8);
    std::memcpy(&outcome.High, reinterpret_cast<const char*>(&value) + 8, 2);
    outcome.Flags = flags & FlagMask;
    return outcome;
}
TOutcome Bits(T value, unsigned flags) { return {value.Significand(), value.SignExponent(), flags & FlagMask}; }
TOutcome Bits(std::int64_t value, unsigned flags) { return {static_cast<std::uint64_t>(value), 0, flags & FlagMask}; }
// A separate overload keeps truth values apart from integers; the operation's result type R picks
// among the four.
TOutcome Bits(bool value, unsigned flags) { return {value, 0, flags & FlagMask}; }

// The memory clobber keeps the compiler from moving memory accesses across the clearing.
void ClearX87() { asm volatile("fnclex" ::: "memory"); }
unsigned X87Flags()
{
    // This is the whole status word, with condition codes and stack top; Bits masks it down to the
    // flags compared.
    unsigned short status;
    asm volatile("fnstsw %0" : "=am"(status)::"memory");
    return status;
}

// The hardware's side: the result is stored before the status word is read, so the
// arithmetic cannot move past the read.
template <class R>
[[gnu::noinline]] TOutcome HardwareOutcome(const std::function<R()>& operation)
{
    // The exception flags are sticky: without this, one invalid operation would mark every later
    // outcome as invalid.
    ClearX87();
    volatile R result = operation();
    const unsigned flags = X87Flags();
    return Bits(static_cast<R>(result), flags);
}

// The software's counterpart, with the same order of clear, operate, read, so that the flags
// belong to this one operation.
template <class R>
TOutcome SoftwareOutcome(const std::function<R()>& operation)
{
    ClearExtendedStatusFlags();
    const R result = operation();
    return Bits(result, ExtendedStatusFlags());
}

long double X87SquareRoot(long double x)
{
    // The constraint puts x on top of the register stack, where fsqrt replaces it by its root.
    // Using the instruction directly leaves out whatever a library function would add for special
    // operands.
    asm("fsqrt" : "+t"(x));
    return x;
}

// Sign and exponent, a colon, then the significand: 1.0 reads 3fff:8000000000000000. Unlike a
// decimal text this tells apart NaN payloads and unsupported encodings.
std::string Hex(T x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.SignExponent(),
                  static_cast<unsigned long long>(x.Significand()));
    return text;
}

// Counts the operands on which the two sides differ and keeps the first few for the report.
class TDifferences {
public:
    // Only collects; nothing fails until Expect is called after the loop, which keeps a million
    // operands from giving a million failure messages.
    void Compare(const std::string& operands, const TOutcome& hardware, const TOutcome& software)
    {
        ++compared_;
        if (hardware == software)
            return;
        // The count goes on past eight, only the example lines stop there.
        if (++count_ <= 8) {
            char line[160];
            std::snprintf(line, sizeof line, "  %s: x87 %04x:%016llx flags %x, software %04x:%016llx flags %x\n",
                          operands.c_str(), hardware.High, static_cast<unsigned long long>(hardware.Low),
                          hardware.Flags, software.High, static_cast<unsigned long long>(software.Low), software.Flags);
            examples_ += line;
        }
    }
    // Prints the totals on success too, so that a run shows how many operands it really covered.
    void Expect(const char* what) const
    {
        EXPECT_EQ(count_, 0) << what << ": " << count_ << " of " << compared_ << " differ\n" << examples_;
        std::printf("[ operands ] %-28s %12lld compared, %lld differences\n", what, static_cast<long long>(compared_),
                    static_cast<long long>(count_));
    }

private:
    std::int64_t compared_ = 0;
    std::int64_t count_ = 0;
    std::string examples_;
};

// A pair of operands of one of the kinds, in turn.
std::pair<T, T> OperandPair(TOperandSource& source, std::int64_t i)
{
    // The kind follows from the index, so that any five consecutive indices cover all five. Calls
    // inside braces are evaluated from left to right, which makes a seed give the same pairs each
    // time.
    switch (i % 5) {
    case 0: return {source.AnyEncoding(), source.AnyEncoding()};
    case 1: {
        // The second operand is drawn from the first, a closeness that independent draws would
        // hardly ever give.
        const T x = source.Mixed();
        return {x, source.Near(x)};
    }
    // 0x3FFF is the exponent of 1.0, so these lie roughly between 2^-40 and 2^40. Short
    // significands make exact results and ties likely.
    case 2: return {source.FewBits(0x3FFF - 40, 0x3FFF + 40), source.FewBits(0x3FFF - 40, 0x3FFF + 40)};
    case 3: {  // results at the ends of the range: overflow, denormals, underflow to zero
        const bool huge = source.Below(2);
        // The huge exponents start at 2^8083 and the small ones end at 2^-8083. Multiplying or
        // dividing by y, which goes up to 2^8300 and down to 2^-8300, thus reaches 2^16383 and
        // 2^-16383, the edges of the normal range, even from there.
        const T x = huge ? source.InRange(0x7FFE - 8300, 0x7FFE) : source.InRange(0, 8300);
        const T y = source.Below(2) ? source.FewBits(0x3FFF - 8300, 0x3FFF + 8300)
                                    : source.InRange(0x3FFF - 8300, 0x3FFF + 8300);
        return {x, y};
    }
    // The special operand takes either side, since subtraction and division treat their sides
    // differently: 0 / x is not x / 0.
    default:
        return source.Below(2) ? std::pair{source.Special(), source.Mixed()}
                               : std::pair{source.Mixed(), source.Special()};
    }
}

// The result types are separate because arithmetic gives long double on one side and T on the
// other, while comparisons give bool on both. Plain function pointers suffice, as the lambdas
// capture nothing.
template <class HardwareResult, class SoftwareResult>
struct TBinaryCase {
    const char* Name;
    HardwareResult (*Hardware)(long double, long double);
    SoftwareResult (*Software)(T, T);
};

template <class HardwareResult, class SoftwareResult>
void CompareBinary(const TBinaryCase<HardwareResult, SoftwareResult>& operation, std::uint64_t seed, std::int64_t count)
{
    TOperandSource source(seed);
    TDifferences differences;
    for (std::int64_t i = 0; i < count; ++i) {
        const auto [a, b] = OperandPair(source, i);
        // Loaded before the outcome is taken, so that only the operation itself runs between
        // clearing and reading the flags.
        const long double ha = Hardware(a), hb = Hardware(b);
        // The two outcomes are arguments, evaluated in no fixed order; that does no harm, as each
        // clears and reads its own flags.
        differences.Compare(Hex(a) + " " + operation.Name + " " + Hex(b),
                            HardwareOutcome<HardwareResult>([&] { return operation.Hardware(ha, hb); }),
                            SoftwareOutcome<SoftwareResult>([&] { return operation.Software(a, b); }));
    }
    differences.Expect(operation.Name);
}

constexpr std::int64_t NormalCount = 1'000'000;

TEST(ExtendedDifferentialTest, ArithmeticMatchesTheX87)
{
    const std::int64_t count = DifferentialOperandCount(NormalCount);
    const TBinaryCase<long double, T> cases[] = {
        {"+", [](long double a, long double b) { return a + b; }, [](T a, T b) { return a + b; }},
        {"-", [](long double a, long double b) { return a - b; }, [](T a, T b) { return a - b; }},
        {"*", [](long double a, long double b) { return a * b; }, [](T a, T b) { return a * b; }},
        {"/", [](long double a, long double b) { return a / b; }, [](T a, T b) { return a / b; }},
    };
    // Each operation gets its own seed, so its operands stay the same whatever the other cases do.
    std::uint64_t seed = 1000;
    for (const auto& c : cases)
        CompareBinary(c, seed++, count);
}

TEST(ExtendedDifferentialTest, ComparisonsMatchTheX87)
{
    const std::int64_t count = DifferentialOperandCount(NormalCount) / 2;
    // All six are compared, since with a NaN none follows from another: a < b and a >= b are then
    // both false. The flags matter as well, because a quiet NaN raises invalid in an ordered
    // relation but not in an equality.
    const TBinaryCase<bool, bool> cases[] = {
        {"<", [](long double a, long double b) { return a < b; }, [](T a, T b) { return a < b; }},
        {"<=", [](long double a, long double b) { return a <= b; }, [](T a, T b) { return a <= b; }},
        {">", [](long double a, long double b) { return a > b; }, [](T a, T b) { return a > b; }},
        {">=", [](long double a, long double b) { return a >= b; }, [](T a, T b) { return a >= b; }},
        {"==", [](long double a, long double b) { return a == b; }, [](T a, T b) { return a == b; }},
        {"!=", [](long double a, long double b) { return a != b; }, [](T a, T b) { return a != b; }},
    };
    std::uint64_t seed = 2000;
    for (const auto& c : cases)
        CompareBinary(c, seed++, count);
}

// One operand of every kind in turn.
T Operand(TOperandSource& source, std::int64_t i)
{
    switch (i % 4) {
    case 0: return source.AnyEncoding();
    case 1: return source.Mixed();
    case 2: {  // squares of short significands: exact roots
        // Squaring doubles the exponent, so roots beyond about 2^8192 or 2^-8192 leave the normal
        // range. The software product is only an operand given to both sides, and the flags it
        // raises are cleared before the root is taken.
        const T root = source.FewBits(0x3FFF - 9000, 0x3FFF + 9000);
        return root * root;
    }
    default: return source.Special();
    }
}

TEST(ExtendedDifferentialTest, SquareRootSignChangeAndRoundingToIntegerMatchTheX87)
{
    const std::int64_t count = DifferentialOperandCount(NormalCount);
    TOperandSource source(3000);
    TDifferences sqrt, negate, rounding;
    for (std::int64_t i = 0; i < count; ++i) {
        const T x = Operand(source, i);
        const long double h = Hardware(x);
        sqrt.Compare("sqrt " + Hex(x), HardwareOutcome<long double>([&] { return X87SquareRoot(h); }),
                     SoftwareOutcome<T>([&] { return Sqrt(x); }));
        negate.Compare("-" + Hex(x), HardwareOutcome<long double>([&] { return -h; }),
                       SoftwareOutcome<T>([&] { return -x; }));
        // Values near the integers' range and near halves, besides the operand itself.
        const T near = source.Below(2) ? x : source.InRange(0x3FFF - 2, 0x3FFF + 64);
        // The exponents from 0x3FFF - 2 to 0x3FFF + 64 cover 0.25 up to almost 2^65, past the
        // int64 limit of 2^63, so that results which do not fit are compared too.
        const long double hn = Hardware(near);
        // llrintl rounds by the current rounding mode, to nearest even by default; a plain cast
        // would cut off the fraction.
        rounding.Compare("round " + Hex(near),
                         HardwareOutcome<std::int64_t>([&] { return static_cast<std::int64_t>(std::llrintl(hn)); }),
                         SoftwareOutcome<std::int64_t>([&] { return RoundToInt64Raw(near); }));
    }
    sqrt.Expect("sqrt");
    negate.Expect("negation");
    rounding.Expect("round to int64");
}

TEST(ExtendedDifferentialTest, HalvesRoundToTheEvenIntegerAsOnTheX87)
{
    // Random operands seldom hit an exact half, so these are listed: n = 2 gives 2.5, which rounds
    // to 2, and n = 3 gives 3.5, which rounds to 4. The sums are exact on both sides.
    TDifferences halves;
    for (std::int64_t n = -3000; n <= 3000; ++n) {
        const long double h = static_cast<long double>(n) + 0.5L;
        const T x = T(n) + T(0.5);
        halves.Compare("round " + Hex(x),
                       HardwareOutcome<std::int64_t>([&] { return static_cast<std::int64_t>(std::llrintl(h)); }),
                       SoftwareOutcome<std::int64_t>([&] { return RoundToInt64Raw(x); }));
    }
    halves.Expect("round halves");
}

TEST(ExtendedDifferentialTest, ConversionsMatchTheX87)
{
    const std::int64_t count = DifferentialOperandCount(NormalCount);
    TOperandSource source(4000);
    TDifferences fromInt32, fromInt64, fromFloat, fromDouble;
    for (std::int64_t i = 0; i < count; ++i) {
        // Half the draws are shifted right by 0 to 63 bits; without that, nearly all 64-bit values
        // would be huge and small integers would hardly occur.
        const std::uint64_t bits = source.Bits() >> (source.Below(2) ? source.Below(64) : 0);
        const auto i32 = static_cast<std::int32_t>(bits);
        const auto i64 = static_cast<std::int64_t>(bits);
        fromInt32.Compare("int32 " + std::to_string(i32),
                          HardwareOutcome<long double>([&] { return static_cast<long double>(i32); }),
                          SoftwareOutcome<T>([&] { return T(i32); }));
        fromInt64.Compare("int64 " + std::to_string(i64),
                          HardwareOutcome<long double>([&] { return static_cast<long double>(i64); }),
                          SoftwareOutcome<T>([&] { return T(i64); }));
        // Every class of float and double: the bits are random, the exponent often extreme.
        const auto f =
            std::bit_cast<float>(static_cast<std::uint32_t>(bits >> 32) ^ (source.Below(4) ? 0u : 0x7F800000u));
        // One time in four all exponent bits are flipped. A draw shifted by 12 or more has a zero
        // exponent field, a denormal or zero, and flipping turns it into a NaN or an infinity.
        const auto d = std::bit_cast<double>(bits ^ (source.Below(4) ? 0 : 0x7FF0000000000000ull));
        // The name shows the bits as an integer, as a NaN's usual text would hide its payload. The
        // float is loaded inside the measured operation, so the invalid flag of a signalling NaN
        // is seen.
        fromFloat.Compare("float " + std::to_string(std::bit_cast<std::uint32_t>(f)),
                          HardwareOutcome<long double>([&] { return static_cast<long double>(f); }),
                          SoftwareOutcome<T>([&] { return T(f); }));
        fromDouble.Compare("double " + std::to_string(std::bit_cast<std::uint64_t>(d)),
                           HardwareOutcome<long double>([&] { return static_cast<long double>(d); }),
                           SoftwareOutcome<T>([&] { return T(d); }));
    }
    fromInt32.Expect("from int32");
    fromInt64.Expect("from int64");
    fromFloat.Expect("from float");
    fromDouble.Expect("from double");
}

TEST(ExtendedDifferentialTest, HexadecimalTextMatchesPrintf)
{
    const std::int64_t count = DifferentialOperandCount(NormalCount) / 4;
    TOperandSource source(5000);
    std::int64_t differences = 0;
    std::string first;
    for (std::int64_t i = 0; i < count; ++i) {
        const T x = i % 2 ? source.AnyEncoding() : source.Mixed();
        // The longest text, such as -0x8.000000000000001p-16445, takes 27 characters and the
        // terminator, which fits into 32.
        char expected[64], actual[32];
        std::snprintf(expected, sizeof expected, "%La", Hardware(x));
        FormatHexadecimal(x, actual);
        // The increment runs only on a mismatch, and its old value 0 keeps just the first one for
        // the message.
        if (std::strcmp(expected, actual) != 0 && differences++ == 0)
            first = Hex(x) + ": printf " + expected + ", software " + actual;
    }
    EXPECT_EQ(differences, 0) << first;
    std::printf("[ operands ] %-28s %12lld compared, %lld differences\n", "%La text", static_cast<long long>(count),
                static_cast<long long>(differences));
}

}  // namespace
}  // namespace keilfeld::testing
