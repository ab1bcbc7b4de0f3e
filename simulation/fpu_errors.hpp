#pragma once
// Floating-point faults as errors. The processor's exceptions stay masked (no signals);
// instead the checked work tests the x87 status flags (or the software type's, which keeps
// them at the same bits) and throws where a fault arose. A fault carries its kind; what the
// user reads about it is the front end's (texts/fault_texts.hpp).

#include "simulation/extended.hpp"
#include "simulation/fault_kind.hpp"

#include <exception>

namespace keilfeld {

class EFault : public std::exception {
public:
    explicit EFault(TFaultKind kind) noexcept : kind_(kind) {}
    TFaultKind Kind() const noexcept { return kind_; }
    // For logs and debuggers only, in English.
    const char* what() const noexcept override;

private:
    TFaultKind kind_;
};

// Invalid operation, division by zero or overflow in the floating-point arithmetic.
class EFloatingPointError : public EFault {
public:
    using EFault::EFault;
};

// Integer division by a cadence of zero: cannot happen with the controls' ranges.
class EDivisionByZero : public EFault {
public:
    EDivisionByZero() noexcept : EFault(TFaultKind::IntegerDivisionByZero) {}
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
