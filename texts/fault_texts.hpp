#pragma once
// What the user reads about a fault the simulation raised: the window's error box, the trace
// tool's error line, and any later front end say it in these words. No Qt and no code to
// link, so every front end can take the same table.

#include "simulation/fault_kind.hpp"

#include <string_view>

namespace keilfeld {

// UTF-8.
constexpr std::string_view FaultText(TFaultKind kind)
{
    switch (kind) {
    case TFaultKind::FloatInvalidOperation: return "Ungültige Gleitkommaoperation";
    case TFaultKind::FloatDivisionByZero: return "Gleitkommadivision durch Null";
    case TFaultKind::FloatOverflow: return "Gleitkommaüberlauf";
    case TFaultKind::IntegerDivisionByZero: return "Division durch Null";
    }
    return "Gleitkommafehler";
}

}  // namespace keilfeld
