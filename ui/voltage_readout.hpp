#pragma once
// The voltage readout: the voltage bar's position in thousandths, shown with one decimal.

#include <QChar>
#include <QString>

namespace keilfeld {

// Position / 1000 rounded to one decimal, a 5 in the second decimal rounding up; the
// integer part, the separator, one digit. 4950 gives "5,0" with a comma separator.
QString FormatVoltageReadout(int position, QChar decimalSeparator);

// The separator of the user's locale as Qt reports it, or a point where it gives none.
QChar LocaleDecimalSeparator();

}  // namespace keilfeld
