#include "fpu_errors.hpp"

#include "extended.hpp"

#include <cmath>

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
    // 0x037F: all exceptions masked, 64-bit significand, round to nearest even.
    const unsigned short control = 0x037F;
    asm volatile("fninit\n\tfldcw %0" ::"m"(control) : "memory");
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

std::int64_t RoundToInt64(Extended value)
{
    const long long result = std::llrintl(value);  // fistp: sets the invalid flag out of range
    RaisePendingFpuError();
    return result;
}

}  // namespace keilfeld
