#pragma once
// UTF-8 one code point at a time: the texts take and give UTF-8 in std::string.

#include <cstddef>
#include <string>
#include <string_view>

namespace keilfeld {

// Appends c encoded; what is no Unicode scalar value (a surrogate, beyond U+10FFFF) as U+FFFD.
void AppendUtf8(std::string& text, char32_t c);

// What no valid sequence encodes: a text holding it is no well-formed UTF-8.
inline constexpr char32_t NoCodePoint = 0xFFFFFFFF;

struct TDecodedCodePoint {
    char32_t CodePoint;  // NoCodePoint where text does not begin with a valid sequence
    std::size_t Length;  // bytes taken, at least 1
};

// The code point text begins with; text must not be empty. Overlong forms, surrogates and
// sequences cut short are NoCodePoint, one byte long.
TDecodedCodePoint DecodeUtf8(std::string_view text);

}  // namespace keilfeld
