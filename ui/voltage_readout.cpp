#include "voltage_readout.hpp"

#include <QLocale>

namespace keilfeld {

QString FormatVoltageReadout(int position, QChar decimalSeparator)
{
    // The position counts thousandths exactly, so whole-number arithmetic decides the
    // rounding on the decimal value itself (0.15 -> 0.2, 4.95 -> 5.0).
    const int tenths = (position + 50) / 100;
    return QString::number(tenths / 10) + decimalSeparator + QString::number(tenths % 10);
}

QChar LocaleDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar('.') : point.front();
}

}  // namespace keilfeld
