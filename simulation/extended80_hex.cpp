/*
 * Writes an extended value exactly, as hexadecimal text in a fixed buffer, which the stream
 * operator then prints; infinities, NaNs and zeros return before any digits are worked out.
 */
#include "simulation/extended80.hpp"

#include <cstdio>
#include <ostream>

namespace keilfeld {

void FormatHexadecimal(TExtended80 value, char (&text)[32])
{
    const char* sign = value.Negative() ? "-" : "";
    const std::uint64_t significand = value.Significand();
    // Shifting out the integer bit leaves the fraction: zero means infinity, anything else NaN.
    if (value.BiasedExponent() == TExtended80::MaxExponent) {
        std::snprintf(text, sizeof text, "%s%s", sign, significand << 1 ? "nan" : "inf");
        return;
    }
    if (value.BiasedExponent() == 0 && significand == 0) {
        std::snprintf(text, sizeof text, "%s0x0p+0", sign);
        return;
    }
    // The first hexadecimal digit holds the significand's top four bits, so the exponent is
    // that of the integer bit less three.
    const int exponent = (value.BiasedExponent() == 0 ? 1 : value.BiasedExponent()) - TExtended80::Bias - 3;
    // Drops the leading digit; the 60 bits left make fifteen digits, read from the top down.
    const std::uint64_t fraction = significand << 4;
    char fractionText[16] = {};
    int digits = 0;
    for (int i = 0; i < 15; ++i)
        fractionText[i] = "0123456789abcdef"[(fraction >> (60 - 4 * i)) & 0xF];
    // Ends one past the last nonzero digit, so 1.0 prints as 0x8p-3, without a point.
    for (int i = 0; i < 15; ++i)
        if (fractionText[i] != '0')
            digits = i + 1;
    fractionText[digits] = '\0';
    std::snprintf(text, sizeof text, "%s0x%x%s%sp%+d", sign, static_cast<unsigned>(significand >> 60),
                  digits ? "." : "", fractionText, exponent);
}

std::ostream& operator<<(std::ostream& out, TExtended80 value)
{
    char text[32];
    FormatHexadecimal(value, text);
    return out << text;
}

}  // namespace keilfeld
