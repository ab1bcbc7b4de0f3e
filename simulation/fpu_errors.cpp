#include "simulation/fpu_errors.hpp"

namespace keilfeld {

const char* EFault::what() const noexcept
{
    switch (kind_) {
    case TFaultKind::FloatInvalidOperation: return "floating-point invalid operation";
    case TFaultKind::FloatDivisionByZero: return "floating-point division by zero";
    case TFaultKind::FloatOverflow: return "floating-point overflow";
    case TFaultKind::IntegerDivisionByZero: return "integer division by zero";
    }
    return "fault";
}

void InitFloatingPointEnvironment()
{
#if defined(__x86_64__) || defined(__i386__)
    // 0x037F: all exceptions masked, 64-bit significand, round to nearest even.
    const unsigned short control = 0x037F;
    asm volatile("fninit\n\tfldcw %0" ::"m"(control) : "memory");
#endif
    // The software type has that control word built in; only its flags need clearing.
    ClearExtendedStatusFlags();
}

void ThrowFpuError(unsigned short status)
{
    ClearFpuErrors();
    // An overflow or a division by zero yields an infinity, and arithmetic on it may then
    // be invalid; a NaN raises nothing further. So those two came first when both are set.
    if (status & 0x0004)
        throw EFloatingPointError(TFaultKind::FloatDivisionByZero);
    if (status & 0x0008)
        throw EFloatingPointError(TFaultKind::FloatOverflow);
    throw EFloatingPointError(TFaultKind::FloatInvalidOperation);
}

}  // namespace keilfeld
