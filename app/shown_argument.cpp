#include "app/shown_argument.hpp"

#include <cstdint>
#include <cstdio>

namespace keilfeld {

namespace {
constexpr std::size_t MaxShownLength = 60;

// The code point of the valid UTF-8 sequence of two or more bytes at the start of text, and
// its length; length 0 when there is none (ASCII, a stray byte, an overlong or cut sequence).
struct TUtf8Character {
    char32_t CodePoint = 0;
    std::size_t Length = 0;
};

TUtf8Character MultiByteCharacter(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, codePoint = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, codePoint = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, codePoint = lead & 0x07;
    else
        return {};
    if (text.size() < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    return {codePoint, length};
}

// Characters that print nothing visible or move the text around: C1 controls, the soft
// hyphen, zero-width and direction marks and overrides, line and paragraph separators, BOM.
bool IsPrintable(char32_t c)
{
    struct TRange {
        char32_t First, Last;
    };
    constexpr TRange invisible[] = {{0x80, 0x9F},     {0xAD, 0xAD},     {0x200B, 0x200F}, {0x2028, 0x202E},
                                    {0x2060, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}};
    for (const TRange& range : invisible)
        if (c >= range.First && c <= range.Last)
            return false;
    return true;
}

std::string Escaped(unsigned char byte)
{
    if (byte == '\n')
        return "\\n";
    if (byte == '\t')
        return "\\t";
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    return hex;
}
}  // namespace

std::string ShownArgument(std::string_view argument)
{
    std::string shown;
    std::size_t shownWidth = 0;  // in characters, as a terminal shows them
    std::size_t i = 0;
    while (i < argument.size()) {
        const unsigned char byte = static_cast<unsigned char>(argument[i]);
        std::string piece;
        std::size_t consumed = 1;
        std::size_t width = 1;
        if (byte == '\'' || byte == '\\') {
            piece = {'\\', static_cast<char>(byte)};
            width = 2;
        } else if (byte >= 0x20 && byte < 0x7F) {
            piece = static_cast<char>(byte);
        } else if (const TUtf8Character c = MultiByteCharacter(argument.substr(i));
                   c.Length && IsPrintable(c.CodePoint)) {
            piece = argument.substr(i, c.Length);
            consumed = c.Length;
        } else {
            piece = Escaped(byte);
            width = piece.size();
        }
        if (shownWidth + width > MaxShownLength)
            return "'" + shown + "'...";
        shown += piece;
        shownWidth += width;
        i += consumed;
    }
    return "'" + shown + "'";
}

}  // namespace keilfeld
