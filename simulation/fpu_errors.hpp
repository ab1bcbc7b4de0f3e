#pragma once
// Floating-point faults as errors. The processor's exceptions stay masked (no signals);
// instead the checked work tests the x87 status flags (or the software type's, which keeps
// them at the same bits) and throws where a fault arose.

#include "extended.hpp"

#include <stdexcept>

namespace keilfeld {

enum class TFpuFault { InvalidOperation, DivisionByZero, Overflow };

class EFloatingPointError : public std::runtime_error {
public:
    explicit EFloatingPointError(TFpuFault fault);
    TFpuFault Fault() const noexcept { return fault_; }

private:
    TFpuFault fault_;
};

// Integer division by a cadence of zero: cannot happen with the controls' ranges.
class EDivisionByZero : public std::runtime_error {
public:
    EDivisionByZero() : std::runtime_error("Division durch Null") {}
};

// Extended precision, round to nearest even, every exception masked, flags clear.
void InitFloatingPointEnvironment();

// x87 status bits of the three faults that are errors: invalid, zero-divide, overflow.
inline constexpr unsigned short FpuErrorBits = 0x0001 | 0x0004 | 0x0008;
static_assert(FpuErrorBits == (ExtendedInvalidFlag | ExtendedZeroDivideFlag | ExtendedOverflowFlag));

[[noreturn]] void ThrowFpuError(unsigned short status);

#if KEILFELD_PORTABLE_EXTENDED
inline void ClearFpuErrors() { ClearExtendedStatusFlags(); }

inline void RaisePendingFpuError()
{
    const unsigned status = ExtendedStatusFlags();
    if (status & FpuErrorBits) [[unlikely]]
        ThrowFpuError(static_cast<unsigned short>(status));
}
#else
inline void ClearFpuErrors() { asm volatile("fnclex" ::: "memory"); }

// Throws for a pending fault and clears the flags; returns at once when there is none.
inline void RaisePendingFpuError()
{
    unsigned short status;
    asm volatile("fnstsw %0" : "=am"(status)::"memory");
    if (status & FpuErrorBits) [[unlikely]]
        ThrowFpuError(status);
}
#endif

}  // namespace keilfeld
