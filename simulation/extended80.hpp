#pragma once
// The x87 80-bit extended format computed in software, on any processor: the results of the
// x87 unit under the control word the program sets (64-bit significand, round to nearest even,
// every exception masked), and of its status flags exactly the three the program reads:
// invalid operation, division by zero and overflow. The others (denormal operand, underflow,
// precision) are not kept, and the conversions out of the type keep no flag at all.

#include <array>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <utility>

// Products and quotients of 64-bit significands in 32-bit parts where the processor has no
// wider multiplication or division (WebAssembly); a build may ask for them to test them.
#ifndef KEILFELD_EXTENDED_NARROW_WIDE
#if defined(__wasm__)
#define KEILFELD_EXTENDED_NARROW_WIDE 1
#else
#define KEILFELD_EXTENDED_NARROW_WIDE 0
#endif
#endif

namespace keilfeld {

// std::bit_cast where the standard library has it; older ones (the browser build's) lack it,
// and the compilers' builtin does the same.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// Status flags, at the x87 status word's bit positions, so that one decoder serves both.
inline constexpr unsigned ExtendedInvalidFlag = 0x0001;
inline constexpr unsigned ExtendedZeroDivideFlag = 0x0004;
inline constexpr unsigned ExtendedOverflowFlag = 0x0008;

namespace extended80 {
// The sticky flags of the software arithmetic: its status word. Per thread, like the
// processor's.
inline thread_local unsigned StatusFlags = 0;

inline void Raise(unsigned flags) { StatusFlags |= flags; }
}  // namespace extended80

class TExtended80 {
public:
    static constexpr int Bias = 16383;
    static constexpr std::uint16_t MaxExponent = 0x7FFF;
    static constexpr std::uint16_t SignBit = 0x8000;
    static constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;

    constexpr TExtended80() = default;  // +0

    // Integers convert exactly, as the x87 load of an integer does.
    template <std::integral I>
    constexpr TExtended80(I value)
    {
        if (value == 0)
            return;
        const bool negative = value < 0;
        const std::uint64_t magnitude =
            negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        const int shift = std::countl_zero(magnitude);
        significand_ = magnitude << shift;
        signExponent_ = static_cast<std::uint16_t>((negative ? SignBit : 0) | (Bias + 63 - shift));
    }

    // Single and double values convert exactly; a signalling NaN becomes quiet and raises the
    // invalid flag, as the x87 load does.
    constexpr TExtended80(float value) : TExtended80(Widened(BitCast<std::uint32_t>(value), 8, 23)) {}
    constexpr TExtended80(double value) : TExtended80(Widened(BitCast<std::uint64_t>(value), 11, 52)) {}
    // Exact where long double is this format or wider; rounds to nearest even otherwise.
    TExtended80(long double value);

    static constexpr TExtended80 FromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        TExtended80 x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t SignExponent() const { return signExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr bool Negative() const { return (signExponent_ & SignBit) != 0; }
    constexpr std::uint16_t BiasedExponent() const { return signExponent_ & MaxExponent; }
    // Neither zero, denormal, infinite, NaN nor an encoding the x87 does not support.
    constexpr bool IsNormal() const
    {
        return static_cast<std::uint16_t>(BiasedExponent() - 1) < MaxExponent - 1 && (significand_ & IntegerBit) != 0;
    }

    // The fast path of the arithmetic, for a loop that tests its operands once for many
    // operations. The operands must be normal numbers; they are not tested. Each gives the
    // correctly rounded result and true, or false and leaves `result` as it was where its fast
    // path does not apply (the result is no normal number, or a sum's operands lie 64 or more
    // binary orders apart): the operator must then compute it.
    static bool AddNormal(TExtended80 a, TExtended80 b, TExtended80& result);
    static bool SubtractNormal(TExtended80 a, TExtended80 b, TExtended80& result);
    static bool MultiplyNormal(TExtended80 a, TExtended80 b, TExtended80& result);
    static bool DivideNormal(TExtended80 a, TExtended80 b, TExtended80& result);
    // What a quotient needs of its divisor, kept for the next quotient by the same divisor
    // (where the processor cannot divide 128 bits by 64, the divisor's reciprocal).
    struct TDivisorMemo {
        std::uint64_t Significand = 0;
        std::uint64_t Reciprocal = 0;
    };
    static bool DivideNormal(TExtended80 a, TExtended80 b, TExtended80& result, TDivisorMemo& divisor);
    // The root of a positive normal number, which is always normal.
    static TExtended80 SqrtNormal(TExtended80 positive);

    // The platform's long double nearest to the value (the same value where long double is
    // this format or wider); the narrower types and the integers (truncated) from that, for
    // what lies outside the simulation: readouts, test messages.
    explicit operator long double() const;
    // A NaN's fraction field in a binary format with `fractionBits` of fraction (up to 112) as
    // the x87 stores a NaN to a narrower format: the significand's bits below the integer bit,
    // cut off below the field's width, and the quiet bit set. The conversion to a long double
    // that is not this format keeps the payload so, and the narrower types then keep it as the
    // x87 does.
    constexpr unsigned __int128 NaNFraction(int fractionBits) const
    {
        const unsigned __int128 payload = significand_ & ~IntegerBit;
        const unsigned __int128 fraction =
            fractionBits >= 63 ? payload << (fractionBits - 63) : payload >> (63 - fractionBits);
        return fraction | static_cast<unsigned __int128>(1) << (fractionBits - 1);
    }
    explicit operator double() const { return static_cast<double>(static_cast<long double>(*this)); }
    explicit operator float() const { return static_cast<float>(static_cast<long double>(*this)); }
    template <std::integral I>
    explicit operator I() const
    {
        return static_cast<I>(static_cast<long double>(*this));
    }

    friend TExtended80 operator+(TExtended80 a, TExtended80 b);
    friend TExtended80 operator-(TExtended80 a, TExtended80 b);
    friend TExtended80 operator*(TExtended80 a, TExtended80 b);
    friend TExtended80 operator/(TExtended80 a, TExtended80 b);
    friend TExtended80 Sqrt(TExtended80 x);
    // Sign change: no flag, not even for a NaN (x87 fchs).
    friend constexpr TExtended80 operator-(TExtended80 a)
    {
        return FromBits(a.signExponent_ ^ SignBit, a.significand_);
    }

    TExtended80& operator+=(TExtended80 b) { return *this = *this + b; }
    TExtended80& operator-=(TExtended80 b) { return *this = *this - b; }
    TExtended80& operator*=(TExtended80 b) { return *this = *this * b; }
    TExtended80& operator/=(TExtended80 b) { return *this = *this / b; }

    // Ordered comparisons raise the invalid flag for any NaN (x87 fcomi); equality only for a
    // signalling one (fucomi). Unordered operands compare false, and unequal.
    friend bool operator<(TExtended80 a, TExtended80 b);
    friend bool operator<=(TExtended80 a, TExtended80 b);
    friend bool operator>(TExtended80 a, TExtended80 b) { return b < a; }
    friend bool operator>=(TExtended80 a, TExtended80 b) { return b <= a; }
    friend bool operator==(TExtended80 a, TExtended80 b);

private:
    // A float or double, given as its bits with the widths of exponent and fraction.
    static constexpr TExtended80 Widened(std::uint64_t bits, int exponentBits, int fractionBits)
    {
        const std::uint16_t sign = (bits >> (exponentBits + fractionBits)) & 1 ? SignBit : 0;
        const int maxExponent = (1 << exponentBits) - 1;
        const int exponent = static_cast<int>(bits >> fractionBits) & maxExponent;
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << fractionBits) - 1);
        const int sourceBias = maxExponent >> 1;
        const int align = 63 - fractionBits;
        if (exponent == maxExponent) {
            if (fraction == 0)
                return FromBits(sign | MaxExponent, IntegerBit);
            if (!(fraction >> (fractionBits - 1)))
                extended80::Raise(ExtendedInvalidFlag);
            return FromBits(sign | MaxExponent, IntegerBit | QuietBit | (fraction << align));
        }
        if (exponent == 0) {
            if (fraction == 0)
                return FromBits(sign, 0);
            // A subnormal of the narrow format is a normal number here.
            const int shift = std::countl_zero(fraction);
            return FromBits(static_cast<std::uint16_t>(sign | (Bias - sourceBias + 1 - (shift - align))),
                            fraction << shift);
        }
        return FromBits(static_cast<std::uint16_t>(sign | (exponent - sourceBias + Bias)),
                        IntegerBit | (fraction << align));
    }

    std::uint64_t significand_ = 0;  // explicit integer bit, as the x87 stores it
    std::uint16_t signExponent_ = 0;
};

// The arithmetic. Sums, products and comparisons of normal numbers with a normal result are
// computed inline, the rest (zeros, denormals, infinities, NaNs, overflow) by general routines.
// The type's own: nothing outside extended80.* uses what lies in this namespace.
namespace extended80::detail {
using UInt128 = unsigned __int128;

TExtended80 AddGeneral(TExtended80 a, TExtended80 b, bool subtract);
TExtended80 MultiplyGeneral(TExtended80 a, TExtended80 b);
// -1, 0, 1, or 2 when unordered; raises the invalid flag for any NaN when ordered is true.
int CompareGeneral(TExtended80 a, TExtended80 b, bool ordered);

// Rounds the significand with the bits below it (top bit of `rest` worth one half) to nearest
// even; false when the result is not a normal number, which the general routines then handle.
inline bool RoundNormal(std::uint16_t sign, int exponent, std::uint64_t significand, std::uint64_t rest,
                        TExtended80& result)
{
    if (static_cast<unsigned>(exponent - 1) >= TExtended80::MaxExponent - 1u)
        return false;
    // Without a branch on the rounding bits, which follow no pattern a predictor could learn:
    // adding just under one half, plus the last bit, carries out exactly when the rest is above
    // one half or is one half with the last bit odd.
    std::uint64_t unused = 0;
    const bool up = __builtin_add_overflow(rest, (TExtended80::IntegerBit - 1) + (significand & 1), &unused);
    if (__builtin_add_overflow(significand, std::uint64_t{up}, &significand)) [[unlikely]] {
        significand = TExtended80::IntegerBit;
        if (++exponent == TExtended80::MaxExponent)
            return false;
    }
    result = TExtended80::FromBits(static_cast<std::uint16_t>(sign | exponent), significand);
    return true;
}

inline int CountLeadingZeros(UInt128 v)
{
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// v >> n, any bit shifted out kept in the lowest bit.
inline UInt128 ShiftRightSticky(UInt128 v, int n)
{
    if (n == 0)
        return v;
    if (n >= 128)
        return v != 0;
    return (v >> n) | ((v << (128 - n)) != 0);
}

// A sum of two normal numbers whose exponents differ by less than 64, the larger magnitude
// first: the bits the smaller one loses to the shift are kept whole, so no sticky bit is
// needed. False when the result is not a normal number.
[[gnu::always_inline]] inline bool AddNear(std::uint16_t sign, int exponent, std::uint64_t larger,
                                           std::uint64_t smaller, int shift, bool sameSign, TExtended80& result)
{
    const std::uint64_t high = shift ? smaller >> shift : smaller;
    const std::uint64_t low = shift ? smaller << (64 - shift) : 0;  // the bits shifted out, left-aligned
    // Selections rather than branches: whether a sum carries or a difference cancels a bit
    // follows no pattern either.
    if (sameSign) {
        const std::uint64_t sum = larger + high;
        const bool carried = sum < larger;  // one more bit then moves below the significand
        return RoundNormal(sign, exponent + carried, carried ? (sum >> 1) | TExtended80::IntegerBit : sum,
                           carried ? (sum << 63) | (low >> 1) | (low & 1) : low, result);
    }
    const std::uint64_t restDifference = std::uint64_t{0} - low;
    const std::uint64_t difference = larger - high - (low != 0);
    if (difference == 0) [[unlikely]]
        return false;  // x - x and near-total cancellation: the general routine
    const int normalise = std::countl_zero(difference);
    return RoundNormal(sign, exponent - normalise,
                       (difference << normalise) | ((restDifference >> 1) >> (63 - normalise)),
                       restDifference << normalise, result);
}

// The sum or difference of two normal numbers; false when it is no normal number or the
// exponents lie far apart, which the general routine then handles.
[[gnu::always_inline]] inline bool AddNormal(TExtended80 a, TExtended80 b, bool subtract, TExtended80& result)
{
    const std::uint16_t signA = a.SignExponent() & TExtended80::SignBit;
    const std::uint16_t signB = (b.SignExponent() ^ (subtract ? TExtended80::SignBit : 0)) & TExtended80::SignBit;
    int exponent = a.BiasedExponent(), smallerExponent = b.BiasedExponent();
    std::uint64_t larger = a.Significand(), smaller = b.Significand();
    std::uint16_t sign = signA;
    if (exponent < smallerExponent || (exponent == smallerExponent && larger < smaller)) {
        std::swap(exponent, smallerExponent);
        std::swap(larger, smaller);
        sign = signB;
    }
    return exponent - smallerExponent < 64 &&
           AddNear(sign, exponent, larger, smaller, exponent - smallerExponent, signA == signB, result);
}

[[gnu::always_inline]] inline TExtended80 Add(TExtended80 a, TExtended80 b, bool subtract)
{
    TExtended80 result;
    if (a.IsNormal() && b.IsNormal() && AddNormal(a, b, subtract, result)) [[likely]]
        return result;
    return AddGeneral(a, b, subtract);
}

// The full product of two 64-bit numbers from four 32-bit partial products: for processors
// without a 64 x 64 -> 128 multiplication (WebAssembly), where the compiler's runtime would
// multiply 128 by 128 bits.
[[gnu::always_inline]] inline void MultiplyBy32BitParts(std::uint64_t a, std::uint64_t b, std::uint64_t& high,
                                                        std::uint64_t& low)
{
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // The middle column: never overflows, each part below 2^32 and each product below 2^64 - 2^33.
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    low = (middle << 32) | (p00 & 0xFFFFFFFFu);
    high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
}

// a * b as its upper and lower 64 bits.
[[gnu::always_inline]] inline void MultiplyWide(std::uint64_t a, std::uint64_t b, std::uint64_t& high,
                                                std::uint64_t& low)
{
#if KEILFELD_EXTENDED_NARROW_WIDE
    MultiplyBy32BitParts(a, b, high, low);
#else
    const UInt128 product = static_cast<UInt128>(a) * b;
    high = static_cast<std::uint64_t>(product >> 64);
    low = static_cast<std::uint64_t>(product);
#endif
}

[[gnu::always_inline]] inline UInt128 ProductWide(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t high = 0, low = 0;
    MultiplyWide(a, b, high, low);
    return (static_cast<UInt128>(high) << 64) | low;
}

// The product of two normal numbers; false when it is no normal number.
[[gnu::always_inline]] inline bool MultiplyNormal(TExtended80 a, TExtended80 b, TExtended80& result)
{
    std::uint64_t high = 0, low = 0;
    MultiplyWide(a.Significand(), b.Significand(), high, low);  // 2^126 or more
    const bool carried = (high >> 63) != 0;
    return RoundNormal((a.SignExponent() ^ b.SignExponent()) & TExtended80::SignBit,
                       a.BiasedExponent() + b.BiasedExponent() - TExtended80::Bias + carried,
                       carried ? high : (high << 1) | (low >> 63), carried ? low : low << 1, result);
}
}  // namespace extended80::detail

[[gnu::always_inline]] inline TExtended80 operator+(TExtended80 a, TExtended80 b)
{
    return extended80::detail::Add(a, b, false);
}
[[gnu::always_inline]] inline TExtended80 operator-(TExtended80 a, TExtended80 b)
{
    return extended80::detail::Add(a, b, true);
}

[[gnu::always_inline]] inline TExtended80 operator*(TExtended80 a, TExtended80 b)
{
    using namespace extended80::detail;
    TExtended80 result;
    if (a.IsNormal() && b.IsNormal() && MultiplyNormal(a, b, result)) [[likely]]
        return result;
    return MultiplyGeneral(a, b);
}

namespace extended80::detail {
TExtended80 DivideGeneral(TExtended80 a, TExtended80 b);
TExtended80 SqrtGeneral(TExtended80 x);

// A difference of wide integers known to lie within 2^100 of zero, wrapped around in unsigned
// arithmetic, as a double in units of 2^40; only its leading bits matter to the estimates that
// use it.
inline double SmallSignedInUnitsOf2To40(UInt128 wrapped)
{
    return static_cast<double>(static_cast<std::int64_t>(static_cast<__int128>(wrapped) >> 40));
}

// v * 2^64 when whole, else v * 2^63: selected halves, as a shift by a variable count of a
// 128-bit number is a call into the runtime on some processors (WebAssembly).
inline UInt128 ShiftedUp(std::uint64_t v, bool whole)
{
    const std::uint64_t high = whole ? v : v >> 1;
    const std::uint64_t low = whole ? 0 : v << 63;
    return (static_cast<UInt128>(high) << 64) | low;
}

// An estimate that lies in [0, 2^53], given in units of 2^11, as the 64-bit integer it stands for.
inline std::uint64_t FromUnitsOf2048(double estimate)
{
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(estimate)) << 11;
}

// The first estimate of a reciprocal, from the divisor's top nine bits, as a table: a
// division costs more.
inline constexpr auto ReciprocalEstimates = [] {
    std::array<std::uint16_t, 256> table{};
    for (std::uint32_t top = 256; top < 512; ++top)
        table[top - 256] = static_cast<std::uint16_t>(((1u << 19) - 3 * (1u << 8)) / top);
    return table;
}();

// floor((2^128 - 1) / d) - 2^64 for d with its top bit set: the reciprocal that turns a
// division by d into products (Moeller and Granlund, "Improved division by invariant
// integers", 2011, algorithm 2): an 11-bit estimate refined by Newton steps, exact in the end.
// For processors whose compiler runtime divides 128 bits by 128 (WebAssembly), far slower.
inline std::uint64_t ReciprocalOf(std::uint64_t d)
{
    const std::uint64_t d0 = d & 1, d40 = (d >> 24) + 1, d63 = (d >> 1) + d0;
    const std::uint64_t v0 = ReciprocalEstimates[(d >> 55) - 256];
    const std::uint64_t v1 = (v0 << 11) - ((v0 * v0 * d40) >> 40) - 1;
    const std::uint64_t v2 = (v1 << 13) + ((v1 * ((std::uint64_t{1} << 60) - v1 * d40)) >> 47);
    const std::uint64_t e = ((v2 >> 1) & (std::uint64_t{0} - d0)) - v2 * d63;  // modulo 2^64
    std::uint64_t high = 0, low = 0;
    MultiplyWide(v2, e, high, low);
    const std::uint64_t v3 = (v2 << 31) + (high >> 1);
    // v3 - floor((v3 + 2^64 + 1) d / 2^64), modulo 2^64
    MultiplyWide(v3, d, high, low);
    low += d;
    high += d + (low < d);
    return v3 - high;
}

// (high, low) / d for d with its top bit set and high < d (the quotient fits in 64 bits), and
// its remainder, from d's reciprocal v: one product and at most two corrections (the same
// paper, algorithm 4).
inline std::uint64_t DivideByReciprocal(std::uint64_t high, std::uint64_t low, std::uint64_t d, std::uint64_t v,
                                        std::uint64_t& remainder)
{
    std::uint64_t q1 = 0, q0 = 0;
    MultiplyWide(v, high, q1, q0);
    q0 += low;
    q1 += high + 1 + (q0 < low);
    remainder = low - q1 * d;
    if (remainder > q0) {
        --q1;
        remainder += d;
    }
    if (remainder >= d) [[unlikely]] {
        ++q1;
        remainder -= d;
    }
    return q1;
}

// n / d, for a quotient that fits in 64 bits and d with its top bit set, and its remainder.
// A memo, where given, keeps what the division needs of d for the next one by the same d.
[[gnu::always_inline]] inline std::uint64_t DivideWide(UInt128 n, std::uint64_t d, std::uint64_t& remainder,
                                                       [[maybe_unused]] TExtended80::TDivisorMemo* memo)
{
#if KEILFELD_EXTENDED_NARROW_WIDE
    std::uint64_t reciprocal = 0;
    if (!memo)
        reciprocal = ReciprocalOf(d);
    else if (memo->Significand == d)
        reciprocal = memo->Reciprocal;
    else
        *memo = {d, reciprocal = ReciprocalOf(d)};
    return DivideByReciprocal(static_cast<std::uint64_t>(n >> 64), static_cast<std::uint64_t>(n), d, reciprocal,
                              remainder);
#elif defined(__x86_64__)
    // The instruction itself: the compiler's runtime routine tests first for the cases it
    // cannot take, behind a call.
    std::uint64_t quotient = 0;
    asm("divq %[d]"
        : "=a"(quotient), "=d"(remainder)
        : "a"(static_cast<std::uint64_t>(n)), "d"(static_cast<std::uint64_t>(n >> 64)), [d] "rm"(d)
        : "cc");
    return quotient;
#else
    const auto quotient = static_cast<std::uint64_t>(n / d);
    remainder = static_cast<std::uint64_t>(n) - quotient * d;
    return quotient;
#endif
}

// The 64-bit quotient of two significands (top bits set), its top bit set: of x / y when x is
// not below y, else of 2x / y. `rest` gets the rounding bits: only whether the remainder is
// zero, below, at or above half the divisor matters.
[[gnu::always_inline]] inline std::uint64_t DivideSignificands(std::uint64_t x, std::uint64_t y, std::uint64_t& rest,
                                                               TExtended80::TDivisorMemo* memo = nullptr)
{
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = DivideWide(ShiftedUp(x, x < y), y, remainder, memo);
    const std::uint64_t other = y - remainder;
    rest = remainder == 0       ? 0
           : remainder > other  ? TExtended80::IntegerBit | 1
           : remainder == other ? TExtended80::IntegerBit
                                : 1;
    return quotient;
}

// The root of a positive finite value, given with its significand's top bit set (the exponent
// below 1 for a denormal).
[[gnu::always_inline]] inline TExtended80 SquareRootNormal(int exponent, std::uint64_t significand)
{
    // An even power of two outside the root: the radicand N has its top bit at 126 or 127,
    // so its root has its top bit at 63.
    const int power = exponent - TExtended80::Bias;
    const bool odd = (power & 1) != 0;
    const UInt128 radicand = ShiftedUp(significand, odd);

    // A double's root of the top bits is within 2^28 of the integer root (scaled down a hair
    // so that it cannot reach 2^64); one correction step computed in double brings it within
    // one, and the last steps are exact. The radicand is the significand times 2^(74 or 75),
    // so the double root of its top bits is worth 2^37; the correction's divisor comes from
    // that root, not from the integer one, so that it is computed while the square is.
    const double topRoot = std::sqrt(static_cast<double>(static_cast<std::int64_t>(significand >> (odd ? 10 : 11))));
    const double stepPerUnit = 0x1p2 / topRoot;  // 2^40 / (2 * root): the step per 2^40 of remainder
    auto root = FromUnitsOf2048(topRoot * 0x1.fffffffffp+25);
    const auto step =
        static_cast<std::int64_t>(SmallSignedInUnitsOf2To40(radicand - ProductWide(root, root)) * stepPerUnit);
    if (__builtin_add_overflow(root, step, &root)) [[unlikely]]
        root = step > 0 ? ~std::uint64_t{0} : 0;
    // Within one of the root: the step either way is selected from the remainder, with loops
    // before it only for safety. (root + 1)^2 - root^2 = 2 root + 1.
    auto remainder = static_cast<__int128>(radicand - ProductWide(root, root));
    // The formatter in use breaks a loop's attribute away from its body.
    // clang-format off
    while (remainder < -2 * static_cast<__int128>(root) + 1) [[unlikely]] {
        remainder += 2 * static_cast<__int128>(root) - 1;
        --root;
    }
    while (remainder > 4 * static_cast<__int128>(root) + 3) [[unlikely]] {
        remainder -= 2 * static_cast<__int128>(root) + 1;
        ++root;
    }
    // clang-format on
    const bool over = remainder < 0;
    const bool under = remainder > 2 * static_cast<__int128>(root);
    remainder += over ? 2 * static_cast<__int128>(root) - 1 : 0;
    remainder -= under ? 2 * static_cast<__int128>(root) + 1 : 0;
    root = root - over + under;
    // (root + 1/2)^2 = root^2 + root + 1/4 is never an integer: no ties.
    const std::uint64_t rest = remainder == 0 ? 0 : remainder > root ? TExtended80::IntegerBit | 1 : 1;
    TExtended80 result;  // a root is always a normal number
    RoundNormal(0, (power - (odd ? 1 : 0)) / 2 + TExtended80::Bias, root, rest, result);
    return result;
}

// The quotient of two normal numbers; false when it is no normal number.
[[gnu::always_inline]] inline bool DivideNormal(TExtended80 a, TExtended80 b, TExtended80& result,
                                                TExtended80::TDivisorMemo* divisor = nullptr)
{
    std::uint64_t rest = 0;
    const std::uint64_t quotient = DivideSignificands(a.Significand(), b.Significand(), rest, divisor);
    const int exponent =
        a.BiasedExponent() - b.BiasedExponent() + TExtended80::Bias - (a.Significand() < b.Significand() ? 1 : 0);
    return RoundNormal((a.SignExponent() ^ b.SignExponent()) & TExtended80::SignBit, exponent, quotient, rest, result);
}
}  // namespace extended80::detail

[[gnu::always_inline]] inline TExtended80 operator/(TExtended80 a, TExtended80 b)
{
    using namespace extended80::detail;
    TExtended80 result;
    if (a.IsNormal() && b.IsNormal() && DivideNormal(a, b, result)) [[likely]]
        return result;
    return DivideGeneral(a, b);
}

[[gnu::always_inline]] inline TExtended80 Sqrt(TExtended80 x)
{
    if (x.IsNormal() && !x.Negative()) [[likely]]
        return extended80::detail::SquareRootNormal(x.BiasedExponent(), x.Significand());
    return extended80::detail::SqrtGeneral(x);
}

namespace extended80::detail {
// Magnitude then sign: the order of two normal numbers.
inline int CompareNormal(TExtended80 a, TExtended80 b)
{
    const auto key = [](TExtended80 x) { return (static_cast<UInt128>(x.BiasedExponent()) << 64) | x.Significand(); };
    if (a.Negative() != b.Negative())
        return a.Negative() ? -1 : 1;
    const UInt128 ka = key(a), kb = key(b);
    const int order = ka < kb ? -1 : ka > kb ? 1 : 0;
    return a.Negative() ? -order : order;
}

inline int Compare(TExtended80 a, TExtended80 b, bool ordered)
{
    if (a.IsNormal() && b.IsNormal()) [[likely]]
        return CompareNormal(a, b);
    return CompareGeneral(a, b, ordered);
}
}  // namespace extended80::detail

[[gnu::always_inline]] inline bool TExtended80::AddNormal(TExtended80 a, TExtended80 b, TExtended80& result)
{
    return extended80::detail::AddNormal(a, b, false, result);
}
[[gnu::always_inline]] inline bool TExtended80::SubtractNormal(TExtended80 a, TExtended80 b, TExtended80& result)
{
    return extended80::detail::AddNormal(a, b, true, result);
}
[[gnu::always_inline]] inline bool TExtended80::MultiplyNormal(TExtended80 a, TExtended80 b, TExtended80& result)
{
    return extended80::detail::MultiplyNormal(a, b, result);
}
[[gnu::always_inline]] inline bool TExtended80::DivideNormal(TExtended80 a, TExtended80 b, TExtended80& result)
{
    return extended80::detail::DivideNormal(a, b, result);
}
[[gnu::always_inline]] inline bool TExtended80::DivideNormal(TExtended80 a, TExtended80 b, TExtended80& result,
                                                             TDivisorMemo& divisor)
{
    return extended80::detail::DivideNormal(a, b, result, &divisor);
}
[[gnu::always_inline]] inline TExtended80 TExtended80::SqrtNormal(TExtended80 positive)
{
    return extended80::detail::SquareRootNormal(positive.BiasedExponent(), positive.Significand());
}

inline bool operator<(TExtended80 a, TExtended80 b) { return extended80::detail::Compare(a, b, true) == -1; }
inline bool operator<=(TExtended80 a, TExtended80 b)
{
    const int order = extended80::detail::Compare(a, b, true);
    return order == -1 || order == 0;
}
inline bool operator==(TExtended80 a, TExtended80 b) { return extended80::detail::Compare(a, b, false) == 0; }

// Nearest 64-bit integer, an exact half to the even neighbour (x87 fistp under round to
// nearest); out of range or not a number: the invalid flag and the integer indefinite,
// the most negative 64-bit value.
std::int64_t RoundToInt64Raw(TExtended80 value);

// C's "%La" as glibc prints the x87 format: "0xc.8p+4", "-0x0p+0", "inf", "-nan".
void FormatHexadecimal(TExtended80 value, char (&text)[32]);

// Writes the "%La" text; lets test messages show values.
std::ostream& operator<<(std::ostream& out, TExtended80 value);

inline unsigned ExtendedStatusFlags() { return extended80::StatusFlags; }
inline void ClearExtendedStatusFlags() { extended80::StatusFlags = 0; }

}  // namespace keilfeld

template <>
class std::numeric_limits<keilfeld::TExtended80> {
    using T = keilfeld::TExtended80;

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr bool is_iec559 = true;
    static constexpr int radix = 2;
    static constexpr int digits = 64;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr std::float_round_style round_style = std::round_to_nearest;

    static constexpr T min() { return T::FromBits(0x0001, T::IntegerBit); }
    static constexpr T max() { return T::FromBits(0x7FFE, ~std::uint64_t{0}); }
    static constexpr T lowest() { return -max(); }
    static constexpr T epsilon() { return T::FromBits(0x3FFF - 63, T::IntegerBit); }
    static constexpr T denorm_min() { return T::FromBits(0, 1); }
    static constexpr T infinity() { return T::FromBits(0x7FFF, T::IntegerBit); }
    static constexpr T quiet_NaN() { return T::FromBits(0x7FFF, T::IntegerBit | T::QuietBit); }
    static constexpr T signaling_NaN() { return T::FromBits(0x7FFF, T::IntegerBit | 1); }
};
