#include "fpu_errors.hpp"


namespace keilfeld {

namespace {
const char* FaultMessage(TFpuFault fault)
{
    switch (fault) {
    case TFpuFault::InvalidOperation: return "Ungültige Gleitkommaoperation";
    case TFpuFault::DivisionByZero: return "Gleitkommadivision durch Null";
    case TFpuFault::Overflow: return "Gleitkommaüberlauf";
    }
    return "Gleitkommafehler";
}
}  // namespace

EFloatingPointError::EFloatingPointError(TFpuFault fault)
    : std::runtime_error(FaultMessage(fault)), fault_(fault)
{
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
        throw EFloatingPointError(TFpuFault::DivisionByZero);
    if (status & 0x0008)
        throw EFloatingPointError(TFpuFault::Overflow);
    throw EFloatingPointError(TFpuFault::InvalidOperation);
}

}  // namespace keilfeld
