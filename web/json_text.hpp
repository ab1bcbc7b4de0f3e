#pragma once
// Texts handed to the page as JSON: a string quoted and escaped, a number written so that
// JavaScript reads the same double back.

#include <cstdio>
#include <string>
#include <string_view>

namespace keilfeld::web {

// UTF-8 passes as it is; quotes, backslashes and control characters are escaped.
inline std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

// 17 significant digits: the same double read back.
inline std::string JsonNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace keilfeld::web
