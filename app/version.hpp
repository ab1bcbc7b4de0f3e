#pragma once
// The version line that both programs print for --version.

#include <string>
#include <string_view>

namespace keilfeld {

// "PROGRAM VERSION" and a newline.
std::string VersionLine(std::string_view program);

}  // namespace keilfeld
