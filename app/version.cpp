#include "app/version.hpp"

namespace keilfeld {

// KEILFELD_VERSION must be a string literal, since the newline is joined to it at compile time.
std::string VersionLine(std::string_view program) { return std::string(program) + " " + KEILFELD_VERSION "\n"; }

}  // namespace keilfeld
