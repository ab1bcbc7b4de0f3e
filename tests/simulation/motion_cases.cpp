/*
 * Builds the probe's start states, each changing at most some point values of the wave front in
 * flight or the field strength, never both, and keeps them in one shared list.
 */
#include "tests/simulation/motion_probe.hpp"

#include <limits>
#include <utility>

namespace motion_probe {

namespace {
// The extended format stores its leading 1 explicitly, so this significand alone is 1.0 and
// Bits(0x3FFF + 9000, IntegerBit) is 2^9000, whose square, 2^18000, exceeds the format's range.
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

TCase Changing(const char* name, std::vector<TChange> changes) { return {name, std::move(changes), false, {}}; }
TCase WithField(const char* name, TValue field) { return {name, {}, true, field}; }
}  // namespace

const std::vector<TCase>& ProbeCases()
{
    // The order counts: the portable test pairs printed lines with cases by position.
    static const std::vector<TCase> cases = {
        Changing("in flight", {}),
        Changing("exactly at the wire's height", {{0, TChange::X, Number(1)}, {0, TChange::Y, Number(100)}}),
        Changing("on the wire", {{0, TChange::X, Number(0)}, {0, TChange::Y, Number(100)}}),
        Changing("square overflows", {{1, TChange::X, Bits(0x3FFF + 9000, IntegerBit)}}),
        Changing("square underflows", {{2, TChange::X, Bits(1, IntegerBit)}}),
        Changing("velocity zero", {{3, TChange::VX, Number(0)}}),
        Changing("velocity denormal", {{0, TChange::VY, Bits(0, 1)}}),
        Changing("velocity not a number", {{1, TChange::VY, Number(std::numeric_limits<double>::quiet_NaN())}}),
        Changing("position infinite", {{2, TChange::Y, Number(std::numeric_limits<double>::infinity())}}),
        WithField("field off", Number(0)),
        WithField("field so strong the motion overflows", Bits(0x7FFE, IntegerBit)),
        WithField("field so weak the acceleration is denormal", Bits(2, IntegerBit)),
    };
    return cases;
}

}  // namespace motion_probe
