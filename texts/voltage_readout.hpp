#pragma once
// The voltage readout: the voltage bar's position in thousandths, shown with one decimal, and
// a voltage typed into it. UTF-8 in and out.

#include <optional>
#include <string>
#include <string_view>

namespace keilfeld {

// Position / 1000 rounded to one decimal, a 5 in the second decimal rounding up; the
// integer part, the separator, one digit. 4950 gives "5,0" with a comma separator.
std::string FormatVoltageReadout(int position, char32_t decimalSeparator);

// A voltage typed into the readout, as the bar position it sets: 0 to 8 with a point or a
// comma as separator, rounded to the bar's step of 0.1 (a 5 in the second decimal rounding
// up), white space around it ignored. Anything else (empty, letters, a sign, more than 8,
// text that is no UTF-8) is no voltage.
std::optional<int> VoltagePositionFromEntry(std::string_view text);

// The readout's tool tip while a run steps and the readout takes no typing.
inline constexpr const char* LockedReadoutToolTip = "Während eines Laufs gesperrt – erst Pause";

}  // namespace keilfeld
