/*
 * Encodes and decodes UTF-8 with shifts and masks, keeping no state between calls; whatever the
 * encoder appends, the decoder accepts.
 */
#include "texts/utf8.hpp"

namespace keilfeld {

void AppendUtf8(std::string& text, char32_t c)
{
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

TDecodedCodePoint DecodeUtf8(std::string_view text)
{
    // Unsigned, because a plain char may be negative from 0x80 up.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length;
    char32_t c, least;
    // C0 and C1 are left out, as they could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return {NoCodePoint, 1};  // a continuation byte, or a lead no valid sequence has
    }
    // Must come before the loop, which indexes up to length unchecked.
    if (text.size() < length)
        return {NoCodePoint, 1};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {NoCodePoint, 1};
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // E0 80 AF collects to 0x2F, below 0x800, so it is refused; F4 90 80 80 gives 0x110000, too
    // large.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {NoCodePoint, 1};
    return {c, length};
}

}  // namespace keilfeld
