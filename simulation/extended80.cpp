#include "simulation/extended80.hpp"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

namespace keilfeld {

namespace {
using T = TExtended80;
using extended80::Raise;
using extended80::detail::CountLeadingZeros;
using extended80::detail::ShiftRightSticky;
using extended80::detail::UInt128;

constexpr int Bias = T::Bias;
constexpr std::uint64_t IntegerBit = T::IntegerBit;
constexpr std::uint64_t HalfUlp = IntegerBit;  // the rounding bits' value of one half

enum class TKind { Zero, Finite, Infinity, QuietNaN, SignalingNaN, Unsupported };

TKind Classify(T x)
{
    const std::uint64_t s = x.Significand();
    switch (x.BiasedExponent()) {
    case T::MaxExponent:
        if (!(s & IntegerBit))
            return TKind::Unsupported;  // pseudo-infinity, pseudo-NaN
        if (s == IntegerBit)
            return TKind::Infinity;
        return (s & T::QuietBit) ? TKind::QuietNaN : TKind::SignalingNaN;
    case 0: return s == 0 ? TKind::Zero : TKind::Finite;                    // denormals and pseudo-denormals
    default: return (s & IntegerBit) ? TKind::Finite : TKind::Unsupported;  // unnormals
    }
}

bool IsNaNOrUnsupported(TKind k) { return k >= TKind::QuietNaN; }

// A finite non-zero value as Significand * 2^(Exponent - Bias - 63), the significand's top bit
// set; the exponent may fall below 1 for the denormals.
struct TUnpacked {
    bool Negative;
    int Exponent;
    std::uint64_t Significand;
};

TUnpacked Unpack(T x)
{
    // Denormals and pseudo-denormals both have the smallest normal exponent's scale.
    const int exponent = x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
    const int shift = std::countl_zero(x.Significand());
    return {x.Negative(), exponent - shift, x.Significand() << shift};
}

constexpr std::uint16_t Sign(bool negative) { return negative ? T::SignBit : 0; }
T Zero(bool negative) { return T::FromBits(Sign(negative), 0); }
T Infinity(bool negative) { return T::FromBits(Sign(negative) | T::MaxExponent, IntegerBit); }
// The x87's "real indefinite", the answer to every invalid operation.
T DefaultNaN() { return T::FromBits(T::SignBit | T::MaxExponent, IntegerBit | T::QuietBit); }
T Quieted(T x) { return T::FromBits(x.SignExponent(), x.Significand() | T::QuietBit); }

T Invalid()
{
    Raise(ExtendedInvalidFlag);
    return DefaultNaN();
}

// Rounds Significand (top bit set) with the bits below it in `rest` (the top bit of `rest` is
// worth half a unit) to the format: denormalised first when too small, to infinity with the
// overflow flag when too large.
T RoundAndPack(bool negative, int exponent, std::uint64_t significand, std::uint64_t rest)
{
    if (exponent < 1) {
        const UInt128 v = ShiftRightSticky((static_cast<UInt128>(significand) << 64) | rest, 1 - exponent);
        significand = static_cast<std::uint64_t>(v >> 64);
        rest = static_cast<std::uint64_t>(v);
        exponent = 0;
    }
    // Without a branch on the rounding bits, which follow no pattern a predictor could learn.
    const bool up = (rest > HalfUlp) | ((rest == HalfUlp) & (significand & 1));
    significand += up;
    if (up && significand == 0) [[unlikely]] {
        significand = IntegerBit;
        ++exponent;
    } else if (exponent == 0 && (significand & IntegerBit)) [[unlikely]] {
        exponent = 1;  // a denormal rounded up to the smallest normal
    }
    if (exponent >= T::MaxExponent) {
        Raise(ExtendedOverflowFlag);
        return Infinity(negative);
    }
    return T::FromBits(static_cast<std::uint16_t>(Sign(negative) | exponent), significand);
}

T Packed(const TUnpacked& u, UInt128 bits)
{
    return RoundAndPack(u.Negative, u.Exponent, static_cast<std::uint64_t>(bits >> 64),
                        static_cast<std::uint64_t>(bits));
}

// The value in its canonical encoding (a pseudo-denormal becomes the normal it stands for).
T Canonical(T x, bool negative)
{
    if (Classify(x) == TKind::Zero)
        return Zero(negative);
    TUnpacked u = Unpack(x);
    return RoundAndPack(negative, u.Exponent, u.Significand, 0);
}

// x87 rules for a NaN operand: an unsupported encoding or a signalling NaN raises the invalid
// flag; of two NaNs the quiet one wins over a signalling one, else the larger significand.
T PropagateNaN(T a, TKind ka, T b, TKind kb)
{
    if (ka == TKind::Unsupported || kb == TKind::Unsupported)
        return Invalid();
    if (ka == TKind::SignalingNaN || kb == TKind::SignalingNaN)
        Raise(ExtendedInvalidFlag);
    const bool aNaN = ka == TKind::QuietNaN || ka == TKind::SignalingNaN;
    const bool bNaN = kb == TKind::QuietNaN || kb == TKind::SignalingNaN;
    if (aNaN && bNaN && ka != kb)
        return Quieted(ka == TKind::QuietNaN ? a : b);
    if (aNaN && bNaN) {
        if (a.Significand() != b.Significand())
            return Quieted(a.Significand() > b.Significand() ? a : b);
        return Quieted(a.Negative() ? b : a);
    }
    return Quieted(aNaN ? a : b);
}

#if !(LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__)))
template <class TBits>
long double LongDoubleFromBits(TBits bits)
{
    static_assert(sizeof bits == sizeof(long double));
    long double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A long double NaN with the payload of `nan` as far as the format holds it.
long double NaNAsLongDouble(bool negative, T nan)
{
#if LDBL_MANT_DIG == 113 && LDBL_MAX_EXP == 16384  // IEEE binary128 (ARM64, RISC-V)
    return LongDoubleFromBits(UInt128{negative} << 127 | UInt128{0x7FFF} << 112 | nan.NaNFraction(112));
#elif LDBL_MANT_DIG == 53  // long double is double
    return LongDoubleFromBits(std::uint64_t{negative} << 63 | std::uint64_t{0x7FF} << 52 |
                              static_cast<std::uint64_t>(nan.NaNFraction(52)));
#else
    return negative ? -NAN : NAN;  // a format of its own (double-double): the payload is lost
#endif
}
#endif

}  // namespace

namespace extended80::detail {
T AddGeneral(T a, T b, bool subtract)
{
    const TKind ka = Classify(a), kb = Classify(b);
    const bool bNegative = b.Negative() != subtract;
    if (IsNaNOrUnsupported(ka) || IsNaNOrUnsupported(kb)) [[unlikely]]
        return PropagateNaN(a, ka, b, kb);
    if (ka == TKind::Infinity || kb == TKind::Infinity) [[unlikely]] {
        if (ka == TKind::Infinity && kb == TKind::Infinity && a.Negative() != bNegative)
            return Invalid();
        return ka == TKind::Infinity ? a : Infinity(bNegative);
    }
    if (ka == TKind::Zero || kb == TKind::Zero) [[unlikely]] {
        if (ka == TKind::Zero && kb == TKind::Zero)
            return Zero(a.Negative() && bNegative);  // round to nearest: -0 only from -0 + -0
        return ka == TKind::Zero ? Canonical(b, bNegative) : Canonical(a, a.Negative());
    }

    TUnpacked x = Unpack(a), y = Unpack(b);
    y.Negative = bNegative;
    if (x.Exponent < y.Exponent || (x.Exponent == y.Exponent && x.Significand < y.Significand))
        std::swap(x, y);
    // One bit of headroom for the carry; the sticky bit of a far smaller operand sits well
    // below the rounding bits.
    const UInt128 larger = static_cast<UInt128>(x.Significand) << 63;
    const UInt128 smaller = ShiftRightSticky(static_cast<UInt128>(y.Significand) << 63, x.Exponent - y.Exponent);
    const UInt128 sum = x.Negative == y.Negative ? larger + smaller : larger - smaller;
    if (sum == 0)
        return Zero(false);
    const int shift = CountLeadingZeros(sum);
    return Packed({x.Negative, x.Exponent + 1 - shift, 0}, sum << shift);
}
}  // namespace extended80::detail

TExtended80::TExtended80(long double value)
{
#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
    std::memcpy(&significand_, &value, sizeof significand_);
    std::memcpy(&signExponent_, reinterpret_cast<const char*>(&value) + sizeof significand_, sizeof signExponent_);
#else
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        *this = Quieted(FromBits(Sign(negative) | MaxExponent, IntegerBit));
    } else if (std::isinf(value)) {
        *this = Infinity(negative);
    } else if (value == 0) {
        *this = Zero(negative);
    } else {
        int exponent = 0;
        const long double scaled = std::ldexp(std::frexp(std::fabs(value), &exponent), 64);
        const long double whole = std::trunc(scaled);
        const auto high = static_cast<std::uint64_t>(whole);
        const auto low = static_cast<std::uint64_t>(std::ldexp(scaled - whole, 64));
        *this = RoundAndPack(negative, exponent - 1 + Bias, high, low);
    }
#endif
}

TExtended80::operator long double() const
{
#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
    long double value = 0;
    std::memcpy(&value, &significand_, sizeof significand_);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand_, &signExponent_, sizeof signExponent_);
    return value;
#else
    switch (Classify(*this)) {
    case TKind::Zero: return Negative() ? -0.0L : 0.0L;
    case TKind::Infinity: return Negative() ? -HUGE_VALL : HUGE_VALL;
    case TKind::Finite: {
        const TUnpacked u = Unpack(*this);
        const long double magnitude = std::ldexp(static_cast<long double>(u.Significand), u.Exponent - Bias - 63);
        return u.Negative ? -magnitude : magnitude;
    }
    case TKind::QuietNaN:
    case TKind::SignalingNaN: return NaNAsLongDouble(Negative(), *this);
    default: return NaNAsLongDouble(true, DefaultNaN());  // as the x87 stores an unsupported encoding
    }
#endif
}

TExtended80 extended80::detail::MultiplyGeneral(TExtended80 a, TExtended80 b)
{
    const TKind ka = Classify(a), kb = Classify(b);
    const bool negative = a.Negative() != b.Negative();
    if (IsNaNOrUnsupported(ka) || IsNaNOrUnsupported(kb)) [[unlikely]]
        return PropagateNaN(a, ka, b, kb);
    if (ka == TKind::Infinity || kb == TKind::Infinity) [[unlikely]] {
        if (ka == TKind::Zero || kb == TKind::Zero)
            return Invalid();
        return Infinity(negative);
    }
    if (ka == TKind::Zero || kb == TKind::Zero) [[unlikely]]
        return Zero(negative);

    const TUnpacked x = Unpack(a), y = Unpack(b);
    const UInt128 product = static_cast<UInt128>(x.Significand) * y.Significand;  // 2^126 or more
    const bool carried = product >> 127 != 0;
    return Packed({negative, x.Exponent + y.Exponent - Bias + (carried ? 1 : 0), 0}, carried ? product : product << 1);
}

TExtended80 extended80::detail::DivideGeneral(TExtended80 a, TExtended80 b)
{
    const TKind ka = Classify(a), kb = Classify(b);
    const bool negative = a.Negative() != b.Negative();
    if (IsNaNOrUnsupported(ka) || IsNaNOrUnsupported(kb)) [[unlikely]]
        return PropagateNaN(a, ka, b, kb);
    if (ka == TKind::Infinity || kb == TKind::Infinity) [[unlikely]] {
        if (ka == kb)
            return Invalid();
        return ka == TKind::Infinity ? Infinity(negative) : Zero(negative);
    }
    if (kb == TKind::Zero) [[unlikely]] {
        if (ka == TKind::Zero)
            return Invalid();
        Raise(ExtendedZeroDivideFlag);
        return Infinity(negative);
    }
    if (ka == TKind::Zero) [[unlikely]]
        return Zero(negative);
    const TUnpacked x = Unpack(a), y = Unpack(b);
    std::uint64_t rest = 0;
    const std::uint64_t quotient = extended80::detail::DivideSignificands(x.Significand, y.Significand, rest);
    return RoundAndPack(negative, x.Exponent - y.Exponent + Bias - (x.Significand < y.Significand ? 1 : 0), quotient,
                        rest);
}

TExtended80 extended80::detail::SqrtGeneral(TExtended80 x)
{
    const TKind kind = Classify(x);
    if (IsNaNOrUnsupported(kind)) [[unlikely]]
        return PropagateNaN(x, kind, x, kind);
    if (kind == TKind::Zero)
        return x;
    if (x.Negative())
        return Invalid();
    if (kind == TKind::Infinity)
        return x;
    const TUnpacked u = Unpack(x);
    return extended80::detail::SquareRootNormal(u.Exponent, u.Significand);
}

int extended80::detail::CompareGeneral(T a, T b, bool ordered)
{
    const TKind ka = Classify(a), kb = Classify(b);
    if (IsNaNOrUnsupported(ka) || IsNaNOrUnsupported(kb)) [[unlikely]] {
        if (ordered || ka == TKind::SignalingNaN || kb == TKind::SignalingNaN || ka == TKind::Unsupported ||
            kb == TKind::Unsupported)
            Raise(ExtendedInvalidFlag);
        return 2;
    }
    if (ka == TKind::Zero && kb == TKind::Zero)
        return 0;
    // Sign, then the magnitude's order; a zero is smaller than any magnitude.
    const auto key = [](T x, TKind k) {
        if (k == TKind::Zero)
            return std::pair<int, std::uint64_t>{-65536, 0};
        if (k == TKind::Infinity)
            return std::pair<int, std::uint64_t>{65536, 0};
        const TUnpacked u = Unpack(x);
        return std::pair<int, std::uint64_t>{u.Exponent, u.Significand};
    };
    const auto [ea, sa] = key(a, ka);
    const auto [eb, sb] = key(b, kb);
    const bool na = ka != TKind::Zero && a.Negative();
    const bool nb = kb != TKind::Zero && b.Negative();
    if (na != nb)
        return na ? -1 : 1;
    int order = ea != eb ? (ea < eb ? -1 : 1) : sa != sb ? (sa < sb ? -1 : 1) : 0;
    return na ? -order : order;
}

std::int64_t RoundToInt64Raw(TExtended80 value)
{
    constexpr std::int64_t Indefinite = std::numeric_limits<std::int64_t>::min();
    const TKind kind = Classify(value);
    if (kind == TKind::Zero)
        return 0;
    if (kind != TKind::Finite) {
        Raise(ExtendedInvalidFlag);
        return Indefinite;
    }
    const TUnpacked u = Unpack(value);
    const int power = u.Exponent - Bias;  // the value is 1.f * 2^power
    if (power < -1)
        return 0;  // below one half
    if (power >= 63) {
        if (u.Negative && power == 63 && u.Significand == IntegerBit)
            return Indefinite;  // exactly -2^63
        Raise(ExtendedInvalidFlag);
        return Indefinite;
    }
    std::uint64_t whole = power >= 0 ? u.Significand >> (63 - power) : 0;
    const std::uint64_t fraction = u.Significand << (power + 1);
    if (fraction > HalfUlp || (fraction == HalfUlp && (whole & 1)))
        ++whole;
    if (u.Negative)
        return static_cast<std::int64_t>(std::uint64_t{0} - whole);  // 2^63 at most: fits
    if (whole > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        Raise(ExtendedInvalidFlag);
        return Indefinite;
    }
    return static_cast<std::int64_t>(whole);
}

}  // namespace keilfeld
