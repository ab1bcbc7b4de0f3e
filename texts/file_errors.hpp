#pragma once
// Why a file could not be written, in German words a user can act on: the trace tool's CSV and
// the window's "Als CSV speichern" say the same.

#include <string>

namespace keilfeld {

// From errno; 0: the target exists and is not a regular file.
std::string FileErrorText(int errorNumber);

}  // namespace keilfeld
