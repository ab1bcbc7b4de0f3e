/*
 * Formats a bar position as voltage text with the locale's decimal separator.
 */
#include "ui/locale_readout.hpp"

#include "texts/voltage_readout.hpp"

#include <QLocale>

namespace keilfeld {

char32_t LocaleDecimalSeparator()
{
    // Qt gives the separator as a string; only its first code point is used.
    const QList<uint> point = QLocale().decimalPoint().toUcs4();
    return point.isEmpty() ? U'.' : static_cast<char32_t>(point.front());
}

QString LocaleVoltageReadout(int position)
{
    return QString::fromStdString(FormatVoltageReadout(position, LocaleDecimalSeparator()));
}

}  // namespace keilfeld
