#pragma once
// A command-line argument as an error message may show it: quoted, escaped and shortened, so
// that it can never break the message's one line, reach the terminal as a control sequence,
// or make the line as long as the argument.

#include <string>
#include <string_view>

namespace keilfeld {

// The argument in single quotes. Printable ASCII and printable UTF-8 characters stand as they
// are; a quote or backslash gets a backslash; newlines, tabs, escape characters, other control
// characters and bytes that are not valid UTF-8 are written as \n, \t or \xHH. Beyond about
// 60 characters the argument is cut and "..." follows the closing quote.
std::string ShownArgument(std::string_view argument);

}  // namespace keilfeld
