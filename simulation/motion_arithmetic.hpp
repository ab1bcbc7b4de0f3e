#pragma once
// The two ways the run computes its points' motion: with the type's own operators, and, for
// the software type, a faster one for the common case that every value is a normal number.

#include "simulation/extended.hpp"

namespace keilfeld {

// The arithmetic of the points' motion: the type's own operators, which handle every value.
struct TFullArithmetic {
    static Extended Add(Extended a, Extended b) { return a + b; }
    static Extended Subtract(Extended a, Extended b) { return a - b; }
    static Extended Multiply(Extended a, Extended b) { return a * b; }
    static Extended Divide(Extended a, Extended b) { return a / b; }
    static Extended Root(Extended a) { return Sqrt(a); }
};

#if KEILFELD_PORTABLE_EXTENDED
// Normal operands and results only, without testing the operands: the results that come out
// of these operations are normal or the motion is computed again with the full arithmetic.
// A result that is not normal leaves one in its place, so later operations stay defined.
struct TNormalArithmetic {
    bool Complete = true;
    static constexpr Extended One = Extended::FromBits(Extended::Bias, Extended::IntegerBit);
    [[gnu::always_inline]] Extended Add(Extended a, Extended b)
    {
        Extended r = One;
        Complete &= Extended::AddNormal(a, b, r);
        return r;
    }
    [[gnu::always_inline]] Extended Subtract(Extended a, Extended b)
    {
        Extended r = One;
        Complete &= Extended::SubtractNormal(a, b, r);
        return r;
    }
    [[gnu::always_inline]] Extended Multiply(Extended a, Extended b)
    {
        Extended r = One;
        Complete &= Extended::MultiplyNormal(a, b, r);
        return r;
    }
    // A point's two accelerations are quotients by the same distance: what dividing by it
    // needs is computed once.
    [[gnu::always_inline]] Extended Divide(Extended a, Extended b)
    {
        Extended r = One;
        Complete &= Extended::DivideNormal(a, b, r, divisor_);
        return r;
    }
    // Only positive normal numbers come here: sums of squares, or the one a failed sum left.
    [[gnu::always_inline]] static Extended Root(Extended a) { return Extended::SqrtNormal(a); }

private:
    Extended::TDivisorMemo divisor_;
};
#endif

}  // namespace keilfeld
