#include "extended80.hpp"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

namespace keilfeld {

namespace {
using T = TExtended80;
using extended80::detail::UInt128;
using extended80::Raise;
using extended80::detail::CountLeadingZeros;
using extended80::detail::ShiftRightSticky;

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
    case 0:
        return s == 0 ? TKind::Zero : TKind::Finite;  // denormals and pseudo-denormals
    default:
        return (s & IntegerBit) ? TKind::Finite : TKind::Unsupported;  // unnormals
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
        const UInt128 v =
            ShiftRightSticky((static_cast<UInt128>(significand) << 64) | rest, 1 - exponent);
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

// A difference of wide integers known to lie within 2^100 of zero, wrapped around in unsigned
// arithmetic, as a double; only its leading bits matter to the estimates that use it.
double SmallSignedToDouble(UInt128 wrapped)
{
    const auto value = static_cast<__int128>(wrapped);
    return static_cast<double>(static_cast<std::int64_t>(value >> 40)) * 0x1p40;
}

// n / d, for a divisor with its top bit set and a quotient that fills 64 bits: a double
// estimate within 2^28 (scaled down a hair so that it cannot reach 2^64), one correction
// computed in double, then exact steps. Much cheaper than a 128-bit division.
std::uint64_t DivideWide(UInt128 n, std::uint64_t d, std::uint64_t& remainder)
{
    const double scaledInverse = 0x1.fffffffffp+63 / static_cast<double>(d);
    const auto high = static_cast<std::uint64_t>(n >> 64);
    auto q = static_cast<std::uint64_t>(static_cast<double>(high) * scaledInverse);
    // The corrected estimate is within one of the quotient; starting one below, at most two
    // selected steps up find it, with loops around them only for safety.
    const auto step =
        static_cast<std::int64_t>(SmallSignedToDouble(n - static_cast<UInt128>(q) * d) * (scaledInverse * 0x1p-64)) - 1;
    if (__builtin_add_overflow(q, step, &q))
        q = step > 0 ? ~std::uint64_t{0} : 0;
    UInt128 r = n - static_cast<UInt128>(q) * d;
    while (static_cast<__int128>(r) < 0) [[unlikely]] {
        --q;
        r += d;
    }
    for (int i = 0; i < 2; ++i) {
        const bool up = r >= d;
        q += up;
        r -= up ? d : 0;
    }
    while (r >= d) [[unlikely]] {
        ++q;
        r -= d;
    }
    remainder = static_cast<std::uint64_t>(r);
    return q;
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
    std::memcpy(&signExponent_, reinterpret_cast<const char*>(&value) + sizeof significand_,
                sizeof signExponent_);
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
    default: return Negative() ? -NAN : NAN;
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
    return Packed({negative, x.Exponent + y.Exponent - Bias + (carried ? 1 : 0), 0},
                  carried ? product : product << 1);
}

namespace {
TUnpacked UnpackNormal(T x) { return {x.Negative(), x.BiasedExponent(), x.Significand()}; }

T Quotient(const TUnpacked& x, const TUnpacked& y)
{
    // The quotient's top bit lands on bit 63 either way.
    const bool smaller = x.Significand < y.Significand;
    const UInt128 dividend = static_cast<UInt128>(x.Significand) << (smaller ? 64 : 63);
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = DivideWide(dividend, y.Significand, remainder);
    // Only whether the remainder is zero, below, at or above half the divisor matters.
    std::uint64_t rest = 0;
    if (remainder != 0) {
        const std::uint64_t other = y.Significand - remainder;
        rest = remainder > other ? HalfUlp | 1 : remainder == other ? HalfUlp : 1;
    }
    const bool negative = x.Negative != y.Negative;
    const int exponent = x.Exponent - y.Exponent + Bias - (smaller ? 1 : 0);
    T result;
    if (extended80::detail::RoundNormal(Sign(negative), exponent, quotient, rest, result)) [[likely]]
        return result;
    return RoundAndPack(negative, exponent, quotient, rest);
}

// The root of a positive finite value.
T SquareRoot(const TUnpacked& u)
{
    // An even power of two outside the root: the radicand N has its top bit at 126 or 127,
    // so its root has its top bit at 63.
    const int power = u.Exponent - Bias;
    const bool odd = (power & 1) != 0;
    const UInt128 radicand = static_cast<UInt128>(u.Significand) << (odd ? 64 : 63);

    // A double's root of the top half is within 2^28 of the integer root (scaled down a hair
    // so that it cannot reach 2^64); one correction step computed in double brings it within
    // one, and the last steps are exact.
    const auto high = static_cast<std::uint64_t>(radicand >> 64);
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(high)) * 0x1.fffffffffp+31);
    const auto step = static_cast<std::int64_t>(SmallSignedToDouble(radicand - static_cast<UInt128>(root) * root) /
                                                (2.0 * static_cast<double>(root)));
    if (__builtin_add_overflow(root, step, &root))
        root = step > 0 ? ~std::uint64_t{0} : 0;
    // Within one of the root: one selected step each way, with loops behind them for safety.
    UInt128 square = static_cast<UInt128>(root) * root;
    const bool over = square > radicand;
    square -= over ? 2 * static_cast<UInt128>(root) - 1 : 0;
    root -= over;
    while (square > radicand) [[unlikely]] {
        square -= 2 * static_cast<UInt128>(root) - 1;
        --root;
    }
    // (root + 1)^2 = root^2 + 2 root + 1, which may reach 2^128 only when root is 2^64 - 1.
    const UInt128 next = square + 2 * static_cast<UInt128>(root) + 1;
    const bool under = root != ~std::uint64_t{0} && next <= radicand;
    square = under ? next : square;
    root += under;
    while (root != ~std::uint64_t{0} && square + 2 * static_cast<UInt128>(root) + 1 <= radicand) [[unlikely]] {
        square += 2 * static_cast<UInt128>(root) + 1;
        ++root;
    }
    const UInt128 remainder = radicand - square;
    // (root + 1/2)^2 = root^2 + root + 1/4 is never an integer: no ties.
    const std::uint64_t rest = remainder == 0 ? 0 : remainder > root ? HalfUlp | 1 : 1;
    T result;  // a root is always a normal number
    extended80::detail::RoundNormal(0, (power - (odd ? 1 : 0)) / 2 + Bias, root, rest, result);
    return result;
}
}  // namespace

TExtended80 operator/(TExtended80 a, TExtended80 b)
{
    if (extended80::detail::IsNormal(a) && extended80::detail::IsNormal(b)) [[likely]]
        return Quotient(UnpackNormal(a), UnpackNormal(b));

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
    return Quotient(Unpack(a), Unpack(b));
}

TExtended80 Sqrt(TExtended80 x)
{
    if (extended80::detail::IsNormal(x) && !x.Negative()) [[likely]]
        return SquareRoot(UnpackNormal(x));
    const TKind kind = Classify(x);
    if (IsNaNOrUnsupported(kind)) [[unlikely]]
        return PropagateNaN(x, kind, x, kind);
    if (kind == TKind::Zero)
        return x;
    if (x.Negative())
        return Invalid();
    if (kind == TKind::Infinity)
        return x;
    return SquareRoot(Unpack(x));
}

int extended80::detail::CompareGeneral(T a, T b, bool ordered)
{
    const TKind ka = Classify(a), kb = Classify(b);
    if (IsNaNOrUnsupported(ka) || IsNaNOrUnsupported(kb)) [[unlikely]] {
        if (ordered || ka == TKind::SignalingNaN || kb == TKind::SignalingNaN ||
            ka == TKind::Unsupported || kb == TKind::Unsupported)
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
