#pragma once
// Operands for comparing the software extended type with the x87: random encodings of every
// class, values that lie on or next to a rounding tie, and the special values.

#include "simulation/extended80.hpp"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace keilfeld::testing {

// Operands per operation and kind of operand; KEILFELD_DIFFERENTIAL_OPERANDS overrides it
// (the full-size run sets it high).
inline std::int64_t DifferentialOperandCount(std::int64_t normal)
{
    const char* text = std::getenv("KEILFELD_DIFFERENTIAL_OPERANDS");
    return text ? std::atoll(text) : normal;
}

class TOperandSource {
public:
    explicit TOperandSource(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Bits() { return random_(); }
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    // Any canonical encoding: sign, exponent and significand uniformly random, the integer bit
    // as the exponent demands (clear for zero and denormals).
    TExtended80 AnyEncoding() { return WithExponent(static_cast<std::uint16_t>(Below(0x8000))); }

    // A finite value whose significand has only its top few bits set, so that sums, products
    // and quotients often land exactly on, or right beside, a rounding tie.
    TExtended80 FewBits(int lowestExponent, int highestExponent)
    {
        const int bits = 1 + Below(40);
        const std::uint64_t top = (Bits() | 1) << (64 - bits);
        const int exponent = lowestExponent + Below(highestExponent - lowestExponent + 1);
        return TExtended80::FromBits(Sign() | static_cast<std::uint16_t>(exponent), top | TExtended80::IntegerBit);
    }

    // A random value with its exponent drawn from [lowest, highest]; 0 gives denormals.
    TExtended80 InRange(int lowest, int highest)
    {
        return WithExponent(static_cast<std::uint16_t>(lowest + Below(highest - lowest + 1)));
    }

    // One of the special and boundary values, or a small change of one.
    TExtended80 Special()
    {
        static const std::vector<TExtended80> values = SpecialValues();
        TExtended80 x = values[static_cast<std::size_t>(Below(static_cast<int>(values.size())))];
        if (Below(4) == 0 && x.BiasedExponent() != 0 && x.BiasedExponent() != TExtended80::MaxExponent)
            x = TExtended80::FromBits(x.SignExponent(), x.Significand() + static_cast<std::uint64_t>(Below(3)) - 1);
        if (x.BiasedExponent() != 0 && x.BiasedExponent() != TExtended80::MaxExponent)
            x = TExtended80::FromBits(x.SignExponent(), x.Significand() | TExtended80::IntegerBit);
        return Below(2) ? -x : x;
    }

    // A mix of all of the above.
    TExtended80 Mixed()
    {
        switch (Below(6)) {
        case 0: return AnyEncoding();
        case 1: return FewBits(0x3FFF - 80, 0x3FFF + 80);
        case 2: return InRange(0, 70);
        case 3: return InRange(0x7FFE - 70, 0x7FFE);
        case 4: return Special();
        default: return InRange(0x3FFF - 64, 0x3FFF + 64);
        }
    }

    // A second operand near the first: exponents close enough for the significands to
    // overlap in a sum, and sometimes the same value with a few low bits changed.
    TExtended80 Near(TExtended80 x)
    {
        if (x.BiasedExponent() == 0 || x.BiasedExponent() == TExtended80::MaxExponent)
            return Mixed();
        const int exponent = x.BiasedExponent() - 70 + Below(141);
        if (exponent <= 0 || exponent >= TExtended80::MaxExponent)
            return Mixed();
        if (Below(3) == 0)
            return TExtended80::FromBits(Sign() | x.BiasedExponent(), x.Significand() ^ (Bits() & 0xFF));
        return Below(2) ? FewBits(exponent, exponent) : WithExponent(static_cast<std::uint16_t>(exponent));
    }

private:
    std::uint16_t Sign() { return Below(2) ? TExtended80::SignBit : 0; }

    TExtended80 WithExponent(std::uint16_t exponent)
    {
        std::uint64_t significand = Bits();
        if (exponent == 0) {
            significand &= ~TExtended80::IntegerBit;
            if (Below(8) == 0)
                significand >>= Below(64);  // denormals of every size
        } else {
            significand |= TExtended80::IntegerBit;
            if (exponent == TExtended80::MaxExponent && Below(4) == 0)
                significand = TExtended80::IntegerBit;  // infinity, not only NaNs
        }
        return TExtended80::FromBits(Sign() | exponent, significand);
    }

    static std::vector<TExtended80> SpecialValues()
    {
        using T = TExtended80;
        using L = std::numeric_limits<T>;
        std::vector<T> v = {T(0),
                            T(1),
                            T(2),
                            T(3),
                            T(0.5),
                            T(100),
                            T(-417),
                            L::infinity(),
                            L::quiet_NaN(),
                            L::signaling_NaN(),
                            L::max(),
                            L::min(),
                            L::denorm_min(),
                            L::epsilon(),
                            T::FromBits(0, ~T::IntegerBit),  // the largest denormal
                            T::FromBits(0x7FFF, ~std::uint64_t{0}),
                            T::FromBits(0x7FFF, T::IntegerBit | 1)};
        for (int e = 0; e < 0x7FFF; e += 97)
            v.push_back(T::FromBits(static_cast<std::uint16_t>(e), e == 0 ? 1 : T::IntegerBit));  // powers of two
        for (int e : {0x3FFF + 62, 0x3FFF + 63, 0x3FFF + 64})  // the edge of the 64-bit integers
            v.push_back(T::FromBits(static_cast<std::uint16_t>(e), T::IntegerBit));
        for (int e : {0x3FFF, 0x4000})  // the largest significand, the top of the root estimate for both parities
            v.push_back(T::FromBits(static_cast<std::uint16_t>(e), ~std::uint64_t{0}));
        return v;
    }

    std::mt19937_64 random_;
};

}  // namespace keilfeld::testing
