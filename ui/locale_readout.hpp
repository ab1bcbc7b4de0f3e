#pragma once
// The voltage readout in the window: the texts' readout (texts/voltage_readout.hpp) with the
// decimal separator of the user's locale, as a QString.

#include <QString>

namespace keilfeld {

// The separator of the user's locale as Qt reports it, or a point where it gives none.
char32_t LocaleDecimalSeparator();

// The readout of the bar position in the user's locale: 4950 gives "5,0" in German.
QString LocaleVoltageReadout(int position);

}  // namespace keilfeld
