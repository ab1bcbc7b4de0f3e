#include "voltage_readout.hpp"

#include <QLocale>
#include <QRegularExpression>

namespace keilfeld {

QString FormatVoltageReadout(int position, QChar decimalSeparator)
{
    // The position counts thousandths exactly, so whole-number arithmetic decides the
    // rounding on the decimal value itself (0.15 -> 0.2, 4.95 -> 5.0).
    const int tenths = (position + 50) / 100;
    return QString::number(tenths / 10) + decimalSeparator + QString::number(tenths % 10);
}

std::optional<int> VoltagePositionFromEntry(const QString& text)
{
    // Decided on the digits as typed, so no binary fraction blurs a half.
    static const QRegularExpression entry(QStringLiteral(R"(^0*([0-9]*)(?:[.,]([0-9]*))?$)"));
    const QRegularExpressionMatch match = entry.match(text.trimmed());
    const QString whole = match.captured(1);  // without leading zeros
    const QString fraction = match.captured(2);
    if (!match.hasMatch() || whole.size() > 1 || !text.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return std::nullopt;
    const int units = whole.isEmpty() ? 0 : whole.toInt();
    const int tenth = fraction.isEmpty() ? 0 : fraction.front().unicode() - '0';
    const bool beyondTenths = fraction.size() > 1 && fraction.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (units * 10 + tenth > 80 || (units * 10 + tenth == 80 && beyondTenths))
        return std::nullopt;
    const bool roundsUp = fraction.size() > 1 && fraction[1].unicode() >= '5';
    return (units * 10 + tenth + (roundsUp ? 1 : 0)) * 100;
}

QChar LocaleDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar('.') : point.front();
}

}  // namespace keilfeld
