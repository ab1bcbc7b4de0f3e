#pragma once
// The kinds of fault the simulation raises. The simulation names them only; each front end
// says them in its own words (texts/fault_texts.hpp).

namespace keilfeld {

enum class TFaultKind {
    FloatInvalidOperation,
    FloatDivisionByZero,
    FloatOverflow,
    IntegerDivisionByZero,
};

}  // namespace keilfeld
