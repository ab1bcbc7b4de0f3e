#pragma once
// One step of a run from a prepared state, reported as text: compiled once for each real type
// the build has, so that a test can hold the software type's motion (printed by a program of
// its own) against the x87 unit's.

#include <cstdint>
#include <string>
#include <vector>

namespace motion_probe {

// A value by its bits, or a double it is converted from.
struct TValue {
    double Value = 0;
    bool Raw = false;
    std::uint16_t SignExponent = 0;
    std::uint64_t Significand = 0;
};
constexpr TValue Number(double value) { return {.Value = value}; }
constexpr TValue Bits(std::uint16_t signExponent, std::uint64_t significand)
{
    return {.Raw = true, .SignExponent = signExponent, .Significand = significand};
}

// A change to wave front 1, in flight, before its next step.
struct TChange {
    int Point = 0;  // 0 to 3
    enum TField { X, Y, VX, VY } Field = X;
    TValue Value;
};

struct TCase {
    const char* Name = "";
    std::vector<TChange> Changes;
    bool SetField = false;  // FieldStrength replaced by Field
    TValue Field;
};

// States that take each way through a step: every value normal, and the ones where an operand
// or a result is not (zero, denormal, infinite, not a number) or an operation faults.
const std::vector<TCase>& ProbeCases();

}  // namespace motion_probe

namespace keilfeld {
// Every value of wave front 1 after the step, and the fault the step raised, if any; one line.
std::string MoveOnce(const motion_probe::TCase& probe);
}  // namespace keilfeld
