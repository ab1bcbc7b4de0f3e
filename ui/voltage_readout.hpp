#pragma once
// The voltage readout: the voltage bar's position in thousandths, shown with one decimal.

#include <QChar>
#include <QString>

#include <optional>

namespace keilfeld {

// Position / 1000 rounded to one decimal, a 5 in the second decimal rounding up; the
// integer part, the separator, one digit. 4950 gives "5,0" with a comma separator.
QString FormatVoltageReadout(int position, QChar decimalSeparator);

// A voltage typed into the readout, as the bar position it sets: 0 to 8 with a point or a
// comma as separator, rounded to the bar's step of 0.1 (a 5 in the second decimal rounding
// up). Anything else (empty, letters, a sign, more than 8) is no voltage.
std::optional<int> VoltagePositionFromEntry(const QString& text);

// The separator of the user's locale as Qt reports it, or a point where it gives none.
QChar LocaleDecimalSeparator();

}  // namespace keilfeld
