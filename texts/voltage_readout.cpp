#include "texts/voltage_readout.hpp"

#include "texts/utf8.hpp"

namespace keilfeld {

namespace {

// The white space the desktop's readout always ignored around an entry (what Qt's trimming
// takes off): tab to carriage return, space, next line, and Unicode's space, line and
// paragraph separators.
bool IsWhiteSpace(char32_t c)
{
    switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return c >= 0x2000 && c <= 0x200A;
    }
}

int DigitValue(char32_t c) { return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : -1; }

// The entry's code points front to back; past the end it shows NoCodePoint.
class TEntryReader {
public:
    explicit TEntryReader(std::string_view text) : rest_(text) { Decode(); }

    char32_t Next() const { return next_.CodePoint; }
    bool AtEnd() const { return rest_.empty(); }
    void Advance()
    {
        rest_.remove_prefix(next_.Length);
        Decode();
    }

private:
    void Decode() { next_ = rest_.empty() ? TDecodedCodePoint{NoCodePoint, 0} : DecodeUtf8(rest_); }

    std::string_view rest_;
    TDecodedCodePoint next_;
};

}  // namespace

std::string FormatVoltageReadout(int position, char32_t decimalSeparator)
{
    // The position counts thousandths exactly, so whole-number arithmetic decides the
    // rounding on the decimal value itself (0.15 -> 0.2, 4.95 -> 5.0).
    const int tenths = (position + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    AppendUtf8(text, decimalSeparator);
    text += std::to_string(tenths % 10);
    return text;
}

std::optional<int> VoltagePositionFromEntry(std::string_view text)
{
    // Decided on the digits as typed, so no binary fraction blurs a half; one pass, so that
    // no entry costs more than its length. The shape: white space, zeros, at most one more
    // digit, perhaps a separator with decimals, white space.
    TEntryReader entry(text);
    while (IsWhiteSpace(entry.Next()))
        entry.Advance();
    bool anyDigit = false;
    while (entry.Next() == U'0') {
        anyDigit = true;
        entry.Advance();
    }
    int units = 0;
    if (const int digit = DigitValue(entry.Next()); digit >= 0) {
        units = digit;
        anyDigit = true;
        entry.Advance();
        if (DigitValue(entry.Next()) >= 0)
            return std::nullopt;  // 10 or more
    }
    int tenth = 0;
    bool roundsUp = false;      // the second decimal is 5 or more
    bool beyondTenths = false;  // a decimal after the first is not 0
    if (entry.Next() == U'.' || entry.Next() == U',') {
        entry.Advance();
        for (std::size_t place = 1; DigitValue(entry.Next()) >= 0; ++place, entry.Advance()) {
            const int digit = DigitValue(entry.Next());
            anyDigit = true;
            if (place == 1)
                tenth = digit;
            else if (digit != 0)
                beyondTenths = true;
            if (place == 2)
                roundsUp = digit >= 5;
        }
    }
    while (IsWhiteSpace(entry.Next()))
        entry.Advance();
    if (!entry.AtEnd() || !anyDigit)
        return std::nullopt;
    const int tenths = units * 10 + tenth;
    if (tenths > 80 || (tenths == 80 && beyondTenths))
        return std::nullopt;
    return (tenths + (roundsUp ? 1 : 0)) * 100;
}

}  // namespace keilfeld
